#pragma once
// Message dialogs: the list of message parameters, what a message line looks like, and the
// logic of the two modeless message windows (the windows themselves are forms of core_ui,
// installed through setMessageWindowFactory). The text readers are in core/texts.h.
#include "core/base/database.h"
#include "core/base/record_list.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TProjektSet;
struct TProjektLichtbandSet;

// ---------------------------------------------------------------------------------------------
// Message parameters: the first entry is parameter 1.

struct TMeldungsParameterSet {
    QString Daten; // up to 100 characters
    TMeldungsParameterSet* VorMP = nullptr;
    TMeldungsParameterSet* NachMP = nullptr;
};

inline TMeldungsParameterSet* ActMP = nullptr;
inline TMeldungsParameterSet* FirstMP = nullptr;
inline TMeldungsParameterSet* LastMP = nullptr;

namespace core {
using MeldungsParameterList = RecordList<TMeldungsParameterSet, &TMeldungsParameterSet::NachMP, &TMeldungsParameterSet::VorMP>;
inline MeldungsParameterList meldungsParameter()
{
    return MeldungsParameterList(ActMP, FirstMP, LastMP);
}
} // namespace core

void Init_MeldungsParameterSet();
bool Crt_MPItem(bool AddAtLast);
void Init_MPItem(TMeldungsParameterSet* WActMP);
void Del_MPItem(TMeldungsParameterSet* WActMP);
void Del_All_Meldung_Set();

namespace core {

// ---------------------------------------------------------------------------------------------
// What a message line looks like

// Takes the first colour marker "#&C=word&#" out of the line. An invalid colour means the
// window-text colour (an unknown word, or no marker). A marker without its closing "&#" is
// left in the line.
QColor Ermittle_Farbe(QString& WTxt);
// Puts the message parameters in place of "%n" placeholders, left to right; an inserted value
// is never scanned again. "%" with no digits, or with no such parameter, just disappears.
QString Ersetze_Platzhalter(const QString& WTxt);

// The text panel: 30 pixels a line plus 30 (40 without lines), the widest label plus 80.
struct TextPanelSize {
    int height = 40;
    int width = 80;
};
TextPanelSize textPanelSize(int lineCount, int widestLabel);
// Top of label n (1-based) in the panel.
constexpr int labelTop(int n)
{
    return 20 + 30 * (n - 1);
}
// A label centred in the panel: truncated in the message windows, halves to even in the wait
// dialog.
int labelLeft(int panelWidth, int labelWidth, bool halvesToEven);

// The button row under the text panel.
inline constexpr int kMessageButtonWidth = 125;
struct ButtonRowLayout {
    int top = 0;
    int height = 0;
    int width = 0;
    int backLeft = 0; // "&zurück"
    int continueLeft = 0; // "&weiter", question window only
};
ButtonRowLayout buttonRowLayout(int panelHeight, int panelWidth, bool withButtons, bool question);

// Centred on the screen, truncated.
int centredPosition(int screenExtent, int windowExtent);

// ---------------------------------------------------------------------------------------------
// The message windows

enum class MessageKind { Meldung02, Meldung03 };

// One message window's own state: what it was asked to show, its lines, and what its leaving
// and closing do. The window form reads it and calls activated / leave / closed.
class MessageWindow {
public:
    struct Label {
        bool shown = false;
        QString text;
        QColor colour; // invalid: the window-text colour
    };

    struct Request {
        MessageKind kind = MessageKind::Meldung02;
        QString meldung; // text type, right-trimmed
        const bool* flag = nullptr; // ends the message when it becomes true
        int interval = 1000;
        bool startHM = false;
        bool button = false;
        bool protokoll = false;
        QDateTime shown; // when the message was asked for
    };

    // `serial` tells the windows of a kind apart: the latest one is the one callers wait for.
    explicit MessageWindow(Request request, quint64 serial = 0);

    const Request& request() const { return request_; }
    MessageKind kind() const { return request_.kind; }
    // Reads the lines and builds the labels (the form measures them afterwards).
    void build();
    bool hasCaption() const { return hasCaption_; }
    QString caption() const { return hasCaption_ ? caption_ : QStringLiteral("M."); }
    const std::array<Label, 9>& labels() const { return labels_; }
    int lineCount() const { return lineCount_; }
    // Every line put into a label, overwritten ones too: the widest of them sizes the panel.
    const std::vector<QString>& lineTexts() const { return lineTexts_; }

    // The window became active again (it may be left again after this).
    void activated();
    // The window loses activation or closes: a protocol row when asked for, then the held
    // forms when asked for. Only once per activation.
    void leave();
    // The timer: the awaited flag is set or the program is ending. No flag counts as never set.
    bool timerSaysClose() const;
    // The question window's buttons.
    void setAnswer(bool weiter) { answer_ = weiter; }
    // The window has closed: the end flag and the answer go to the callers when this is the
    // window they wait for; the parameters are deleted.
    void closed();

    bool isShowing() const { return aktiv_; }
    bool isClosed() const { return closed_; }

private:
    Request request_;
    quint64 serial_ = 0;
    bool hasCaption_ = false;
    QString caption_;
    std::array<Label, 9> labels_{};
    int lineCount_ = 0;
    std::vector<QString> lineTexts_;
    bool aktiv_ = false; // shown and not yet left
    bool focused_ = false; // active since the last leave
    bool closed_ = false;
    std::optional<bool> answer_;
};

// The form for a message window: created with the state, shows itself at once.
using MessageWindowFactory = std::function<void(std::shared_ptr<MessageWindow>)>;
void setMessageWindowFactory(MessageWindowFactory factory);

// Waits with the event loop running until the message window of that kind that the callers
// wait for has closed; returns at once when its end flag is already set. A second wait while
// one runs returns false at once.
bool waitForMessageEnd(MessageKind kind);

// The protocol entry: the project, the band (empty fields for none) and when the message was
// shown.
QString protocolText(const TProjektSet& projekt, const TProjektLichtbandSet* band, const QDateTime& shown);
// Adds the protocol row of a message kind. No (and nothing written) when the table cannot be
// opened.
bool writeProtocolRow(Connection db, MessageKind kind, const QDateTime& shown);
bool writeProtocolRow(MessageKind kind, const QDateTime& shown);

} // namespace core

// The end flags the callers wait for, and the question window's answer.
inline bool WMask081End = false;
inline bool WMask083End = false;
inline bool VForm083_Weiter = false;

// Shows a message window unless the flag is already set (then No). A request while a window of
// the kind is shown is dropped, yet answers Yes and clears the end flag.
bool Meldung02(int WFormNr, const QString& WMeldung, const bool* WPointer, int WInterval, bool WStartHM, bool WButton,
               bool WProtokoll);
bool Meldung03(int WFormNr, const QString& WMeldung, const bool* WPointer, int WInterval, bool WStartHM, bool WButton,
               bool WProtokoll);
