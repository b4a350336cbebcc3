#pragma once
// The printed project: page frame, page header, project data, one data head and position
// table per light band, and the price summary, composed on a page canvas in whole millimetres
// from the top left corner of the paper.
#include "core/artikel.h"
#include "platform/currency.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/page_canvas.h"

#include <QDate>
#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

struct TMaskSet;
struct TMaskFeldInhaltSet;
struct TProjektLichtbandSet;

namespace printout {

inline const QString kMaskName = QStringLiteral("Stücklistenausgabe");
inline const QString kFooterRight = QStringLiteral("Seite:  {PAGE} von {NUMPAGES}");

// What the composition wanted to tell the user; shown once it has finished.
struct Notice {
    QString title;
    QString text;
};

class CollectingDialogs;

// The title of an error message of the printout, in the program's language.
QString errorTitle();
// The title of a notice of the printout (something the user is to know), in the program's language.
QString noticeTitle();

class Composition {
public:
    // Registers `canvas` with the page-measurement routines. The project, settings, masks and
    // language are the core's (VProjekt and so on); `db` is read for the bands and currencies.
    Composition(platform::PageCanvas& canvas, platform::Database& db);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // The whole document, once: company, customer and bands, then the page frame and the pages
    // inside one update bracket that is closed on every path. Nothing is shown to the user here; see
    // notices(). False when a margin setting is not a whole number or the paper is too narrow
    // for the quote (nothing is drawn then; see refusal()).
    bool compose();
    const std::vector<Notice>& notices() const { return notices_; }
    // Why nothing was composed (also among the notices); empty when the pages were composed.
    const Notice& refusal() const { return refusal_; }
    // Whether the refusal was for the paper: too narrow, or its printer's margins too wide.
    bool refusedForPaper() const { return paperRefused_; }

    // The smallest margins (mm) of the printer the pages are for: no side's margin is less, the
    // bottom's keeping the footer above it. None for a PDF file.
    void setPrinterMargins(const QMarginsF& margins) { printerMargins_ = margins; }

    // The steps, for the composition and for tests.
    // The page frame from the settings and the paper; false, with the refusal, when a margin is
    // not a whole number or the paper is narrower than neededWidth().
    bool readFrame();
    // The narrowest paper, in whole mm, on which the quote's fixed places keep room with the
    // margins read: the right-hand column's values as much as its labels, and the position
    // table's article numbers before its quantities (which stand at fixed places from the right
    // margin). Its codes stand whole on it, but for one that would be split on A4 with the
    // settings' margins anyway, which asks for A4 alone.
    int neededWidth();
    void Seitenkopf();
    void Drucke_Projektdaten();
    void Drucke_DatenKopf();
    void Drucke_Preiszusammenfassung();

    // Starts a new page with the header when a block of `height` mm does not fit below
    // AktDruPos (equality fits); true when it did.
    bool breakFor(int height);

    void setPrintDate(const QDate& date) { printDate_ = date; }

private:
    // The mask field's text in the current language; nullopt when the mask or field is missing.
    std::optional<QString> field(const QString& name) const;
    QString fieldOr(const QString& name, const QString& placeholder) const;
    void setSize(double pt);
    void setStyle(bool bold, bool underline = false);
    void text(int x, int y, const QString& s);
    void textRight(int x, int y, const QString& s);
    // Draws `lines` one below the other, `step` apart, from (x, y); right-aligned at x when asked.
    void lines(int x, int y, const QStringList& lines, int step, bool right = false);
    void loadLogo();
    bool refuse(const Notice& why);
    bool finish(const CollectingDialogs& collected, bool composed);
    // The rows of the header's right-hand column: the mask field naming the label, whether the
    // row steps down from the one before, whether its value is a code (never split) and the value.
    struct ColumnRow {
        const char* name;
        bool step;
        bool code;
        QString value;
    };
    std::vector<ColumnRow> columnRows() const;
    platform::PageFont columnFont(const TMaskFeldInhaltSet& content) const;
    static bool longEMail(const ColumnRow& r);
    static int columnValueX(const ColumnRow& r);
    // How far a code reaches as set, with what stands beside it up to the right margin: from the
    // paper's edge (the column's values, each in its field's font), or from the left margin (the
    // position tables' article numbers, `besideArticleNr` mm more).
    struct CodeReach {
        bool fromLeftMargin;
        int width;
    };
    std::vector<CodeReach> codeReaches(int besideArticleNr);
    // The widest of the found quantity and its column heading: the quantity column's width.
    int quantityWidth();
    // Moves down `step` for the next row of `height`, first starting a new page with the header
    // (and `continuation`, the column headings of a table going on) when that row would end
    // below the bottom margin.
    void rowBreak(int step, int height, const std::function<void()>& continuation = {});
    // The room below the page header on a page of its own.
    int pageRoom() const;

    // A band's position table measured before it is drawn.
    struct TablePlan {
        int R = 0, WXBezeichnung = 0, WXArtikelNr = 0, WXGesamtpreis = 0, WXStueckpreis = 0, WXStueckZahl = 0,
            WXStueckZahlErmittelt = 0, WXStueckZahlAbgeaendert = 0;
        int th9 = 0, th10 = 0;
        QString caption; // the currency caption
        QStringList captionLines;
        // Each drawn line, in list order: its description and article-number lines, and the
        // quantity in the left quantity column (the one found, when the entered one differs).
        struct Row {
            QStringList description;
            QStringList artNr;
            QString quantity;
            int lines() const { return int(std::max(description.size(), artNr.size())); }
        };
        std::vector<Row> rows;
        int height = 0; // the whole table, as the page test estimates it
        int firstPart = 0; // its headings and first line (with the total when that is the last)
        bool flows = false; // starts right after its head and goes on over pages
    };
    TablePlan planTable(const TProjektLichtbandSet& b);
    void Drucke_DatenPositionen(const TablePlan& plan);
    struct CurrencyRow {
        QString name;
        QString sign;
        bool found = false;
    };
    CurrencyRow currency(const QString& VPWIDStr);
    // The band's article into VArtikel, as Lese_ArtikelByID reads it; the head and the summary
    // ask for the same articles, so each one found is read once per composition.
    void readBandArticle(const TProjektLichtbandSet& b);
    // The first text of a type in the current language, read once per composition when found.
    QString textOfType(const QString& type);
    // Where the page header ends (the same on every page).
    int bodyTop_ = 0;

    platform::PageCanvas& canvas_;
    platform::Database& db_;
    TMaskSet* mask_ = nullptr;
    QDate printDate_;
    QImage logo_;
    bool logoLoaded_ = false;
    std::vector<Notice> notices_;
    Notice refusal_;
    QMarginsF printerMargins_;
    // The left and right margins of the settings, before the printer's widened them.
    int settingsLeft_ = 0;
    int settingsRight_ = 0;
    bool paperRefused_ = false;
    // What every band asks for again, kept for the composition's life (only rows found).
    struct ArticleKey {
        int artId, afId, variant;
        friend bool operator==(const ArticleKey&, const ArticleKey&) = default;
    };
    std::vector<std::pair<ArticleKey, TArtikelSet>> articles_;
    std::vector<std::pair<QString, CurrencyRow>> currencies_;
    struct KeptText {
        QString type;
        int language = 0;
        QString text;
    };
    std::vector<KeptText> texts_;
};

// Collects what is shown through the dialog seam while it is installed, so that nothing modal
// runs inside the composition; questions are answered No.
class CollectingDialogs : public platform::Dialogs {
public:
    std::vector<Notice> messages;
    void message(const QString& title, const QString& text) override { messages.push_back({title, text}); }
    bool question(const QString&, const QString&) override { return false; }
    QString openFile(const QString&, const QString&, const QString&) override { return QString(); }
};

// The money helpers the printout uses, from the money module.
using platform::formatAmount;
using platform::formatQuantity;
using platform::parseRate;
using platform::vatOf;
// The band length in metres, raised to the next hundredth.
double roundedLength(double millimetres);

} // namespace printout
