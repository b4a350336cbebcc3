/*
 * Builds and tracks the program's two kinds of message windows, Meldung02 and Meldung03. A request
 * reads the message's rows, takes a colour marker and %n placeholders out of each line, and hands
 * a new MessageWindow to the installed factory for display. Each kind keeps weak references to its
 * windows, the serial of its latest window and an optional waiting event loop; closing that latest
 * window sets the kind's end flag and quits the loop. Leaving a window can write a protocol row
 * about the current project and light band, then restart the hold mask. Placeholders read the
 * shared message-parameter list, which each close empties.
 */
#include "core/meldungen.h"

#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/numbers.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/lichtband.h"
#include "core/navigation.h"
#include "core/projekt_records.h"
#include "core/texts.h"
#include "platform/locale.h"

#include <QEventLoop>

#include <limits>

using platform::Recordset;
using platform::Value;

// =============================================================================================
// Message parameters

void Init_MeldungsParameterSet()
{
    core::meldungsParameter().init();
}

bool Crt_MPItem(bool AddAtLast)
{
    return core::meldungsParameter().create(AddAtLast);
}

void Init_MPItem(TMeldungsParameterSet* WActMP)
{
    // A null item is ignored; only the item's text is emptied, and it keeps its place in the list.
    if (WActMP)
        WActMP->Daten.clear();
}

void Del_MPItem(TMeldungsParameterSet* WActMP)
{
    core::meldungsParameter().remove(WActMP);
}

void Del_All_Meldung_Set()
{
    core::meldungsParameter().clear();
}

namespace core {

// =============================================================================================
// Lines

QColor Ermittle_Farbe(QString& WTxt)
{
    // Takes the first #&C=word&# marker out of the text and maps its word, in any letter case, to
    // a colour; e.g. "Achtung#&C=red&#" becomes "Achtung" and gives pure red. An unknown word
    // still removes the marker but gives an invalid QColor; an unclosed marker leaves the text
    // unchanged.
    static const QString open = QStringLiteral("#&C=");
    static const QString close = QStringLiteral("&#");
    const qsizetype start = WTxt.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype wordStart = start + open.size();
    const qsizetype end = WTxt.indexOf(close, wordStart);
    if (end < 0)
        return {};
    const QString word = WTxt.mid(wordStart, end - wordStart).toUpper();
    // Removes everything from the opening sign through the closing one, so the text on both sides
    // joins up.
    WTxt.remove(start, end + close.size() - start);
    if (word == QLatin1String("RED"))
        return QColor(255, 0, 0);
    if (word == QLatin1String("BLUE"))
        return QColor(0, 0, 255);
    if (word == QLatin1String("LIME"))
        return QColor(0, 255, 0);
    if (word == QLatin1String("YELLOW"))
        return QColor(255, 255, 0);
    return {};
}

namespace {

// Parameter n (1-based; 1 or less gives the first); nullptr when there is none.
const TMeldungsParameterSet* parameter(qlonglong n)
{
    const TMeldungsParameterSet* p = FirstMP;
    for (qlonglong i = 1; p && i < n; ++i)
        p = p->NachMP;
    return p;
}

} // namespace

QString Ersetze_Platzhalter(const QString& WTxt)
{
    // Each % and its digit run is replaced with the first 100 characters of that parameter; e.g.
    // with parameters "A" and "B", "x%2y" gives "xBy". A % without digits, a number past the list
    // or an empty list drops the marker and its digits; %0 and %1 both give the first parameter.
    QString out;
    out.reserve(WTxt.size());
    qsizetype i = 0;
    while (i < WTxt.size()) {
        const QChar c = WTxt.at(i);
        if (c != u'%') {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < WTxt.size() && isAsciiDigit(WTxt.at(j)))
            ++j;
        const QString digits = WTxt.mid(i + 1, j - i - 1);
        i = j;
        if (digits.isEmpty() || !FirstMP)
            continue;
        bool ok = false;
        const int n = digits.toInt(&ok); // a run too long for a number names no parameter
        if (!ok)
            continue;
        if (const TMeldungsParameterSet* p = parameter(n))
            out.append(p->Daten.left(100));
    }
    return out;
}

// =============================================================================================
// Layout

TextPanelSize textPanelSize(int lineCount, int widestLabel)
{
    TextPanelSize size;
    // Each line takes 30 pixels plus 30 for the margin, e.g. 3 lines give 120; a panel without
    // lines is 40 high.
    size.height = lineCount > 0 ? 30 * lineCount + 30 : 40;
    size.width = widestLabel + 80;
    return size;
}

int labelLeft(int panelWidth, int labelWidth, bool halvesToEven)
{
    const int free = panelWidth - labelWidth;
    // Integer division truncates, e.g. a free width of 7 gives 3; with halvesToEven the exact half
    // goes through roundHalfEven instead.
    return halvesToEven ? roundHalfEven(free / 2.0) : free / 2;
}

ButtonRowLayout buttonRowLayout(int panelHeight, int panelWidth, bool withButtons, bool question)
{
    ButtonRowLayout row;
    // The row starts 3 pixels below the panel even without buttons; in that case the height, width
    // and button positions keep their defaults.
    row.top = panelHeight + 3;
    if (!withButtons)
        return row;
    row.height = 45;
    row.width = panelWidth;
    if (question) {
        // Two buttons split the remaining width into three equal gaps; e.g. width 400 with a
        // button width of 100 gives gap 66, back at 66 and continue at 232.
        const int gap = (panelWidth - 2 * kMessageButtonWidth) / 3;
        row.backLeft = gap;
        row.continueLeft = gap + kMessageButtonWidth + gap;
    } else {
        row.backLeft = (panelWidth - kMessageButtonWidth) / 2;
    }
    return row;
}

int centredPosition(int screenExtent, int windowExtent)
{
    return (screenExtent - windowExtent) / 2;
}

// =============================================================================================
// Message windows

namespace {

struct KindState {
    std::vector<std::weak_ptr<MessageWindow>> windows;
    quint64 latest = 0; // the window the callers wait for
    QEventLoop* wait = nullptr; // a caller waiting for it
};

KindState& state(MessageKind kind)
{
    // One state per kind: index 0 for Meldung02, index 1 for every other kind.
    static KindState states[2];
    return states[kind == MessageKind::Meldung02 ? 0 : 1];
}

bool& endFlag(MessageKind kind)
{
    return kind == MessageKind::Meldung02 ? WMask081End : WMask083End;
}

MessageWindowFactory& factory()
{
    static MessageWindowFactory f;
    return f;
}

bool windowShown(MessageKind kind)
{
    auto& windows = state(kind).windows;
    // References to windows that are already destroyed are dropped before the check for a live
    // window that is showing and not closed.
    std::erase_if(windows, [](const std::weak_ptr<MessageWindow>& w) { return w.expired(); });
    for (const auto& weak : windows) {
        const auto w = weak.lock();
        if (w && w->isShowing() && !w->isClosed())
            return true;
    }
    return false;
}

QString protocolTitle(MessageKind kind)
{
    return kind == MessageKind::Meldung02 ? QStringLiteral("Protokoll über Meldung \"Blindeinheit PQZR\"")
                                          : QStringLiteral("Protokoll über Meldung \"keine geänderten Eingabefelder\"");
}

} // namespace

MessageWindow::MessageWindow(Request request, quint64 serial)
    : request_(std::move(request))
    , serial_(serial)
{
}

void MessageWindow::build()
{
    // The labels are reset first, so an empty message gives a window with no caption text and no
    // labels. Row 1 becomes the caption and vHeaderTxt, rows 2 to 10 fill the nine labels, and
    // other row numbers are ignored. Colour markers are removed before placeholders are replaced,
    // so a parameter's text is never read as a marker.
    aktiv_ = true;
    focused_ = true;
    for (Label& label : labels_)
        label = Label{};
    if (request_.meldung.isEmpty())
        return;
    for (const MessageRow& row : readMessageRows(request_.meldung)) {
        QString text = row.text;
        const QColor colour = Ermittle_Farbe(text);
        text = Ersetze_Platzhalter(text);
        if (row.lfdNr == 1) {
            hasCaption_ = true;
            caption_ = text;
            vHeaderTxt = text;
        } else if (row.lfdNr >= 2 && row.lfdNr <= 10) {
            labels_[row.lfdNr - 2] = Label{true, text, colour};
            lineTexts_.push_back(text);
            ++lineCount_;
        }
    }
}

void MessageWindow::activated()
{
    if (!closed_)
        focused_ = true;
}

void MessageWindow::leave()
{
    // Acts once per focus: later calls are ignored until activated() gives the window focus again.
    // A failed protocol write also skips starting the hold mask.
    if (!focused_)
        return;
    focused_ = false;
    aktiv_ = false;
    if (request_.protokoll && !writeProtocolRow(request_.kind, request_.shown))
        return;
    if (request_.startHM)
        Start_HoldMask();
}

bool MessageWindow::timerSaysClose() const
{
    // Closes when the caller's flag is set or the program is ending.
    return (request_.flag && *request_.flag) || PGM_End;
}

void MessageWindow::closed()
{
    // Only the window with the kind's latest serial sets the end flag, passes a Meldung03 answer
    // to VForm083_Weiter and wakes a waiting caller. An older window that closes only empties the
    // message parameters.
    if (closed_)
        return;
    closed_ = true;
    KindState& s = state(request_.kind);
    if (serial_ == s.latest) {
        if (request_.kind == MessageKind::Meldung03 && answer_)
            VForm083_Weiter = *answer_;
        endFlag(request_.kind) = true;
        if (s.wait)
            s.wait->quit();
    }
    Del_All_Meldung_Set();
}

void setMessageWindowFactory(MessageWindowFactory f)
{
    factory() = std::move(f);
}

bool waitForMessageEnd(MessageKind kind)
{
    KindState& s = state(kind);
    // Returns at once when the kind has already ended. A second caller, arriving while one already
    // waits, gets false instead of starting another nested loop.
    if (endFlag(kind))
        return true;
    if (s.wait)
        return false;
    QEventLoop loop;
    s.wait = &loop;
    loop.exec();
    s.wait = nullptr;
    return endFlag(kind);
}

namespace {

QString bandNumber(int n)
{
    return QString::number(n);
}

} // namespace

QString protocolText(const TProjektSet& projekt, const TProjektLichtbandSet* band, const QDateTime& shown)
{
    // Without a band, the band fields stay empty but their labels are still written. VLBLaenge is
    // divided by 1000 and rounded to two places, e.g. 12340 gives 12.34.
    QString plid, plbNr, artNr, maxLaenge, laenge, einheiten;
    if (band) {
        plid = band->VPLBIDStr.trimmed();
        plbNr = bandNumber(band->VLBNr);
        artNr = trimRightBlanks(band->VArtNr);
        maxLaenge = platform::formatFixed(band->VMaxLBLaenge, 2);
        laenge = platform::formatFixed(Runden(band->VLBLaenge / 1000.0, 2, kaufmaennisch_Runden), 2);
        einheiten = bandNumber(band->VMaxLBEinheiten);
    }
    return QStringLiteral("PID: ") + projekt.VPIDStr.trimmed() + QStringLiteral("; PLID: ") + plid
           + QStringLiteral("; Projekt: ") + trimRightBlanks(projekt.VPName1) + QStringLiteral("  /  ")
           + trimRightBlanks(projekt.VPOrt) + QStringLiteral("; PLBNr: ") + plbNr + QStringLiteral("; Art.Nr.: ") + artNr
           + QStringLiteral("; max.Länge: ") + maxLaenge + QStringLiteral("; Länge-Eht.: ") + laenge
           + QStringLiteral("; Tragschienen-Eht.: ") + einheiten + QStringLiteral(";  Die Meldung wurde am ")
           + platform::formatDate(shown.date()) + QStringLiteral(" um ") + platform::formatTime(shown.time())
           + QStringLiteral(" Uhr angezeigt.");
}

bool writeProtocolRow(Connection db, MessageKind kind, const QDateTime& shown)
{
    if (!db.isOpen())
        return false;
    // The protocol type is looked up by the kind's title among the active types (PTAktKZ -1); when
    // none matches, the row is written with PTID 0.
    qint64 ptid = 0;
    {
        Recordset types = openShown(db, QStringLiteral("SELECT PTID FROM TProtokollTypen WHERE (PTTitel=?) AND (PTAktKZ=-1)"),
                                    {Value(protocolTitle(kind))});
        if (RMoveFirst(types))
            ptid = types.field(QStringLiteral("PTID")).toInteger().value_or(0);
    }
    Recordset rs;
    try {
        rs = db->openRecordset(QStringLiteral("TProtokollDaten"));
    } catch (const platform::DbError&) {
        return false;
    }
    try {
        rs.addNew();
        rs.setField(QStringLiteral("PTID"), Value(ptid));
        rs.setField(QStringLiteral("PDLfdNr"), Value(1));
        rs.setField(QStringLiteral("PDDaten"), Value(protocolText(VProjekt, ActPLB, shown)));
        const Stamp erf = stampNow();
        rs.setField(QStringLiteral("PDErfDatum"), Value(erf.date));
        rs.setField(QStringLiteral("PDErfZeit"), Value(erf.time));
        rs.setField(QStringLiteral("PDErfUser"), Value(BenutzerSet.rliBEID));
        rs.setField(QStringLiteral("PDBearbDatum"), Value());
        rs.setField(QStringLiteral("PDBearbZeit"), Value());
        rs.setField(QStringLiteral("PDBearbUser"), Value());
        rs.setField(QStringLiteral("PDAktKZ"), Value(-1));
        rs.update();
    } catch (const platform::DbError& error) {
        showDbError(error);
        return false;
    }
    return true;
}

bool writeProtocolRow(MessageKind kind, const QDateTime& shown)
{
    return writeProtocolRow(programConnection(), kind, shown);
}

namespace {

bool requestMessage(MessageKind kind, int WFormNr, const QString& WMeldung, const bool* WPointer, int WInterval,
                    bool WStartHM, bool WButton, bool WProtokoll)
{
    // A flag that is already set means the message is no longer wanted: no window is made and
    // false is returned.
    if (WPointer && *WPointer)
        return false;
    // The end flag is cleared even while a window of this kind is still shown. No new window is
    // made then, and the caller waits for the window already shown, whose serial is still the
    // latest.
    endFlag(kind) = false;
    if (!windowShown(kind)) {
        MessageWindow::Request r;
        r.kind = kind;
        r.meldung = trimRightBlanks(WMeldung);
        r.flag = WPointer;
        r.interval = WInterval;
        r.startHM = WStartHM;
        r.button = WButton;
        r.protokoll = WProtokoll;
        r.shown = QDateTime::currentDateTime();
        KindState& s = state(kind);
        // Each new window takes the next serial, which makes it the one closed() ends the wait
        // for. Without an installed factory, the window is built and kept in the list but never
        // shown.
        auto window = std::make_shared<MessageWindow>(std::move(r), ++s.latest);
        window->build();
        s.windows.push_back(window);
        if (factory())
            factory()(window);
    }
    // holdForm is called for a positive form number only when WStartHM is set, which matches the
    // Start_HoldMask call in leave().
    if (WFormNr > 0 && WStartHM)
        holdForm(WFormNr);
    return true;
}

} // namespace
} // namespace core

bool Meldung02(int WFormNr, const QString& WMeldung, const bool* WPointer, int WInterval, bool WStartHM, bool WButton,
               bool WProtokoll)
{
    // The two entry points differ only in their kind; only Meldung03 passes its answer on when the
    // window closes.
    return core::requestMessage(core::MessageKind::Meldung02, WFormNr, WMeldung, WPointer, WInterval, WStartHM, WButton,
                                WProtokoll);
}

bool Meldung03(int WFormNr, const QString& WMeldung, const bool* WPointer, int WInterval, bool WStartHM, bool WButton,
               bool WProtokoll)
{
    return core::requestMessage(core::MessageKind::Meldung03, WFormNr, WMeldung, WPointer, WInterval, WStartHM, WButton,
                                WProtokoll);
}
