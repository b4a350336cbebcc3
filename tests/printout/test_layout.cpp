// The composed pages, checked on the recorded operations with fixed text measures (1.5 mm a
// character; line heights 4 mm at 8 to 10 pt, 5 at 12, 6 at 14 and 15).
#include "layout_check.h"
#include "printout_fixture.h"

#include "platform/language.h"

#include <QDate>
#include <QFile>
#include <QMarginsF>
#include <QObject>

#include <vector>

using namespace testsupport;
using platform::PageOp;

namespace {

struct Found {
    int page;
    PageOp op;
};

// Walks the pages in order and each page's operations in the order they were recorded, so the
// first match is the topmost page's earliest one. It compares the whole text exactly, so a
// description wrapped over two lines must be searched piece by piece. Rectangles and other
// non-text operations are skipped, and no match gives an empty vector.
std::vector<Found> find(const platform::PageCanvas& c, const QString& text)
{
    std::vector<Found> r;
    for (int p = 0; p < c.pageCount(); ++p)
        for (const PageOp& op : c.page(p).ops)
            if ((op.kind == PageOp::Text || op.kind == PageOp::TextRight) && op.text == text)
                r.push_back({p, op});
    return r;
}

// Expects exactly one match. With none it returns a default-built PageOp, so the caller's checks
// on its position or font fail instead of reading past the end. With several it returns the first.
PageOp only(const platform::PageCanvas& c, const QString& text)
{
    const auto r = find(c, text);
    EXPECT_EQ(r.size(), 1u) << text.toStdString();
    return r.empty() ? PageOp{} : r[0].op;
}

} // namespace

// Each test composes the fixture's project from the fixture's database (DBK) and checks what lands
// on `canvas`. The globals the composition fills (VSeite, VFirma, VKunde, VProjekt) are read and
// set directly.
class Layout : public PrintoutTest {
protected:
    // The bands in Swiss francs (sign "Fr.").
    void inFrancs(std::initializer_list<int> bands)
    {
        // Writes straight to the band rows, so it has to run before the composition that should
        // read them.
        for (const int b : bands)
            data.exec(QStringLiteral("UPDATE TProjektLichtband SET PLBPWID = 3 WHERE PLBID = ?"), {b});
    }
    // Shared by every composition in a test. Tests that call Seitenkopf or Drucke_DatenKopf by
    // hand clear it first, so operations from an earlier run are not found again.
    platform::PageCanvas canvas{std::make_shared<FakeMetrics>(1.5)};
};

TEST_F(Layout, MarginsFromTheSettings)
{
    // An unset value is given as std::nullopt. The expected bottom margin does not equal the
    // setting: 8 reads as 13, and with nothing set the four margins are 20, 10, 14 and 10.
    const struct {
        std::optional<QString> values[4];
        int top, left, bottom, right;
    } cases[] = {
        {{QStringLiteral("8"), QStringLiteral(" 15 "), QStringLiteral("8"), QStringLiteral("8")}, 8, 15, 13, 8},
        {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, 20, 10, 14, 10},
    };
    const QString titles[] = {QStringLiteral("Rand oben"), QStringLiteral("Rand links"), QStringLiteral("Rand unten"),
                              QStringLiteral("Rand rechts")};
    for (const auto& c : cases) {
        // Called at the start of each case, before the four settings are written for it.
        Read_DefinitionSet();
        for (int i = 0; i < 4; ++i)
            setSetting(titles[i], c.values[i]);
        printout::Composition comp(canvas, *DBK);
        ASSERT_TRUE(comp.readFrame());
        EXPECT_EQ(VSeite.RandOben, c.top);
        EXPECT_EQ(VSeite.RandLinks, c.left);
        EXPECT_EQ(VSeite.RandUnten, c.bottom);
        EXPECT_EQ(VSeite.RandRechts, c.right);
        // QMarginsF takes left, top, right, bottom, so the first case expects (15, 8, 8, 13).
        EXPECT_EQ(canvas.margins(), QMarginsF(c.left, c.top, c.right, c.bottom));
        // The printable area stays 210 by 297 mm whatever the margins are.
        EXPECT_EQ(VSeite.DruckBreite, 210);
        EXPECT_EQ(VSeite.DruckHoehe, 297);
    }
}

TEST_F(Layout, AMarginThatIsNoWholeNumberStopsTheCompositionAndReleasesThePreview)
{
    // A comma decimal is not a whole number, so the frame cannot be read.
    setSetting(QStringLiteral("Rand links"), QStringLiteral("1,5"));
    printout::Composition comp(canvas, *DBK);
    // Compose reports failure, and the canvas must not be left in its updating state. If it were,
    // the preview would wait for an end that never comes.
    EXPECT_FALSE(comp.compose());
    EXPECT_FALSE(canvas.updating());
    ASSERT_EQ(comp.notices().size(), 1u);
    EXPECT_TRUE(comp.notices()[0].text.contains(QStringLiteral("Rand links")));
    // The fault comes back only as the composition's single notice, and the caller decides how to
    // show it.
    EXPECT_TRUE(dialogs.shown.empty()) << "nothing is shown inside the composition";
}

// Whoever shows the pages is told once per composition, when its frame and pages are all done,
// and not at all by a composition that gives the same pages again.
TEST_F(Layout, ACompositionIsAnnouncedOnceWhenDoneAndTheSamePagesAgainNotAtAll)
{
    // Enough lines to fill at least two pages, which the check after the first composition
    // requires.
    addBandOfLines(1, 45);
    struct Seen {
        int pages;
        QMarginsF margins;
    };
    std::vector<Seen> announced;
    // Records the page count and margins at the moment of each signal. This proves the
    // announcement comes after the frame and every page are done, not part-way through.
    QObject::connect(&canvas, &platform::PageCanvas::changed, [&] {
        announced.push_back({canvas.pageCount(), canvas.margins()});
    });
    const auto compose = [&] {
        printout::Composition comp(canvas, *DBK);
        // A fixed print date, so two compositions differ only in what the test changes between
        // them.
        comp.setPrintDate(QDate(2024, 6, 3));
        return comp.compose();
    };
    ASSERT_TRUE(compose());
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_GE(canvas.pageCount(), 2);
    EXPECT_EQ(announced[0].pages, canvas.pageCount()) << "announced with every page";
    EXPECT_EQ(announced[0].margins, canvas.margins()) << "announced with the frame";
    // Nothing has changed, so a second signal here would count as an announcement of the same
    // pages.
    ASSERT_TRUE(compose());
    EXPECT_EQ(announced.size(), 1u) << "the same pages again";
    // A left margin of 15 instead of the default 10 changes the frame, so the third composition
    // must announce again with the new margin.
    setSetting(QStringLiteral("Rand links"), QStringLiteral("15"));
    ASSERT_TRUE(compose());
    ASSERT_EQ(announced.size(), 2u) << "other margins";
    EXPECT_EQ(announced[1].margins.left(), 15);
    EXPECT_EQ(announced[1].pages, canvas.pageCount());
}

TEST_F(Layout, InsideTheCallersTransactionTheCompositionSeesItsRowsAndLeavesItOpenAndAloneLeavesNoneOpen)
{
    // The added band's line is written inside the open transaction and is not committed when the
    // composition reads it. The composition therefore has to read through the same connection and
    // see the uncommitted row.
    openProject(1);
    {
        platform::Transaction t(*DBK);
        addLine(addBand(1, QStringLiteral("1500-158-NL-000")), 1, QStringLiteral("Noch nicht gespeichert"), 2, 2, 10);
        printout::Composition(canvas, *DBK).compose();
        EXPECT_EQ(find(canvas, QStringLiteral("Noch nicht gespeichert")).size(), 1u);
        // If the composition had committed or rolled back the caller's transaction, this commit
        // would throw.
        EXPECT_NO_THROW(t.commit()) << "the caller's transaction is still the caller's";
    }
    // With no transaction open, the composition runs on its own. Beginning a new transaction
    // afterwards proves it left none of its own open.
    printout::Composition(canvas, *DBK).compose();
    EXPECT_EQ(find(canvas, QStringLiteral("Noch nicht gespeichert")).size(), 1u);
    EXPECT_NO_THROW({
        platform::Transaction save(*DBK);
        save.commit();
    }) << "a save can begin after the composition";
}

TEST_F(Layout, FooterCaptions)
{
    // The trailing blanks are dropped, so the caption reads "…, 3.99".
    setSetting(QStringLiteral("Version"), QStringLiteral("3.99   "));
    printout::Composition(canvas, *DBK).readFrame();
    EXPECT_EQ(canvas.footer().left, QStringLiteral("Halvex QZR, 3.99"));
    // The page placeholders stay in the footer text unreplaced.
    EXPECT_EQ(canvas.footer().right, QStringLiteral("Seite:  {PAGE} von {NUMPAGES}"));
    EXPECT_TRUE(canvas.footer().showLine);
    // With no version set, the caption keeps its comma and blank with nothing after them.
    setSetting(QStringLiteral("Version"), std::nullopt);
    printout::Composition(canvas, *DBK).readFrame();
    EXPECT_EQ(canvas.footer().left, QStringLiteral("Halvex QZR, "));
}

TEST_F(Layout, HeaderPositionsAndTheLongEMailPushingTheBarDown)
{
    setSetting(QStringLiteral("Rand oben"), QStringLiteral("15"));
    printout::Composition comp(canvas, *DBK);
    // The printed items sit at 4 mm steps, the line height at 8 to 10 pt: firm at 15, box at 19,
    // town at 23.
    ASSERT_TRUE(comp.readFrame()); // margins: top 15, left 10, bottom 25, right 10
    comp.setPrintDate(QDate(2024, 6, 3));
    Init_TFirmaSet(VFirma);
    VFirma.VFName1 = QStringLiteral("Firma");
    VFirma.VFPostfach = QStringLiteral("Postfach 12");
    VFirma.VFPFPLZ = QStringLiteral("20001");
    VFirma.VFStrasse = QStringLiteral("Nicht gedruckt");
    VFirma.VFOrt = QStringLiteral("Hamburg");
    VFirma.VTelefon = QStringLiteral("040 1");
    // 20 characters at 1.5 mm make 30 mm, which still fits beside its caption at x 160.
    VFirma.VeMail = QStringLiteral("a234567890123456789@"); // 20 characters
    Init_TKundeSet(VKunde);
    VKunde.VKDName1 = QStringLiteral("Kunde");
    VKunde.VKDStrasse = QStringLiteral("Weg 1");
    VKunde.VKDPLZ = QStringLiteral("12345");
    VKunde.VKDOrt = QStringLiteral("Ort");
    comp.Seitenkopf();

    EXPECT_EQ(only(canvas, QStringLiteral("Firma")).y1, 15);
    EXPECT_EQ(only(canvas, QStringLiteral("Postfach 12")).y1, 19);
    EXPECT_EQ(only(canvas, QStringLiteral("20001 Hamburg")).y1, 23) << "no country: no leading '-'";
    // A post-office box with its postcode stands in place of the street, so the street line is not
    // drawn at all.
    EXPECT_TRUE(find(canvas, QStringLiteral("Nicht gedruckt")).empty());
    EXPECT_EQ(only(canvas, QStringLiteral("Bearbeiter:")).y1, 45);
    EXPECT_EQ(only(canvas, QStringLiteral("Telefon:")).y1, 50);
    EXPECT_EQ(only(canvas, QStringLiteral("040 1")).x1, 160);
    const PageOp mail = only(canvas, VFirma.VeMail);
    EXPECT_EQ(mail.x1, 160);
    EXPECT_EQ(mail.y1, 60);
    // The date is the last row of the right-hand column. At 65 with a 4 mm line it ends at 69,
    // which places the bar below.
    EXPECT_EQ(only(canvas, QStringLiteral("03.06.2024")).y1, 65) << "four-digit year";
    EXPECT_EQ(only(canvas, QStringLiteral("Kunde")).y1, 40);
    // The addressee block starts at 40 and its name is 12 pt bold.
    EXPECT_EQ(only(canvas, QStringLiteral("Kunde")).font, (platform::PageFont{12, true}));
    const PageOp town = only(canvas, QStringLiteral("12345 Ort"));
    // Traced: the name's 5 mm line at 12 pt, then a 6 mm line, then 1 mm, so the town line starts
    // at 52 in 14 pt.
    EXPECT_EQ(town.y1, 40 + 5 + 6 + 1);
    EXPECT_EQ(town.font.pointSize, 14);
    // The first rectangle on page 1 is the project bar. Its x runs from the left margin at 10 to
    // 210 − 10 = 200.
    const PageOp bar = [&] {
        for (const PageOp& op : canvas.page(0).ops)
            if (op.kind == PageOp::Rectangle)
                return op;
        return PageOp{};
    }();
    // The date ends at 69: the bar keeps 2 mm below it.
    EXPECT_EQ(QRectF(QPointF(bar.x1, bar.y1), QPointF(bar.x2, bar.y2)), QRectF(QPointF(10, 71), QPointF(200, 85)));
    EXPECT_TRUE(bar.brush.solid);
    EXPECT_EQ(bar.brush.color, QColor(192, 192, 192));
    // The project caption starts 1 mm inside the bar's top at 71.
    EXPECT_EQ(only(canvas, QStringLiteral("Projekt: ")).y1, 72);
    // The next output starts at the bar's bottom edge, 85.
    EXPECT_EQ(VSeite.AktDruPos, 85);

    // 21 characters: the address gets its own line at 140 and everything from the bar moves by TH + 1.
    canvas.clear();
    // 21 characters, 31.5 mm: one more than the case above.
    VFirma.VeMail = QStringLiteral("a2345678901234567890@");
    comp.Seitenkopf();
    // Moved to x 140 on a line of its own at 65. The date and everything after it shift 5 mm down:
    // the caption goes from 72 to 77 and the print position from 85 to 90.
    EXPECT_EQ(only(canvas, VFirma.VeMail).x1, 140);
    EXPECT_EQ(only(canvas, VFirma.VeMail).y1, 65);
    EXPECT_EQ(only(canvas, QStringLiteral("Projekt: ")).y1, 77);
    EXPECT_EQ(VSeite.AktDruPos, 90);
}

// Sender and addressee follow one rule: a post-office box replaces the street, and its postcode
// the street's, only when both are there.
TEST_F(Layout, APostOfficeBoxWithItsPostcodeReplacesTheStreet)
{
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.readFrame());
    // `boxCode` is the same for both parties, while each party's street postcode differs (10001
    // and 10002). The printed town line therefore shows which postcode was chosen.
    struct Case {
        const char* box;
        const char* boxCode;
        const char* street;
        bool boxShown; // else the street, when there is one
    };
    const Case cases[] = {
        {"Postfach 7", "20001", "Weg 1", true},
        {"Postfach 7", "", "Weg 1", false},
        {"", "20001", "Weg 1", false},
        {"Postfach 7", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "|" + c.boxCode + "|" + c.street);
        canvas.clear();
        // Each party's texts carry its own word, so that the two blocks can be told apart.
        const auto of = [](const char* party, const char* text) {
            // An empty field stays empty rather than becoming the bare party word, so a missing
            // box or street is really missing.
            return *text ? QString::fromUtf8(party) + QLatin1Char(' ') + QString::fromUtf8(text) : QString();
        };
        const auto fill = [&](const char* party, const char* code, QString& box, QString& boxCode, QString& street,
                              QString& plz, QString& land, QString& ort) {
            box = of(party, c.box);
            boxCode = QString::fromUtf8(c.boxCode);
            street = of(party, c.street);
            plz = QString::fromUtf8(code);
            land = QStringLiteral("D");
            ort = QString::fromUtf8(party) + QStringLiteral("ort");
        };
        Init_TFirmaSet(VFirma);
        VFirma.VFName1 = QStringLiteral("Firma");
        fill("Absender", "10001", VFirma.VFPostfach, VFirma.VFPFPLZ, VFirma.VFStrasse, VFirma.VFPLZ, VFirma.VFLand,
             VFirma.VFOrt);
        Init_TKundeSet(VKunde);
        VKunde.VKDName1 = QStringLiteral("Kunde");
        fill("Kunde", "10002", VKunde.VKDPostfach, VKunde.VKDPFPLZ, VKunde.VKDStrasse, VKunde.VKDPLZ, VKunde.VKDLand,
             VKunde.VKDOrt);
        comp.Seitenkopf();

        for (const auto& [party, code] : {std::pair{"Absender", "10001"}, std::pair{"Kunde", "10002"}}) {
            SCOPED_TRACE(party);
            const QString box = of(party, c.box);
            const QString street = of(party, c.street);
            const QString shown = c.boxShown ? box : street;
            const QString hidden = c.boxShown ? street : box;
            // In the last case there is neither a box with its postcode nor a street, so no line
            // is looked for and only the town line is checked.
            if (!shown.isEmpty())
                only(canvas, shown);
            EXPECT_TRUE(hidden.isEmpty() || find(canvas, hidden).empty()) << hidden.toStdString();
            // The town line reads "D-" plus the chosen postcode, e.g. "D-20001 Absenderort" in the
            // first case and "D-10001 Absenderort" in the others.
            only(canvas,
                 QStringLiteral("D-%1 %2ort").arg(QString::fromUtf8(c.boxShown ? c.boxCode : code), QString::fromUtf8(party)));
        }
    }
}

TEST_F(Layout, WithoutTheMaskThePlaceholdersStand)
{
    // Removes the mask texts the composition takes its captions from.
    clearMasks();
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    EXPECT_EQ(find(canvas, QStringLiteral("? ? ? ? ? ? ? ? ?")).size(), 1u);
    // The caption rows of the right-hand column are dropped entirely, not printed as placeholders.
    EXPECT_TRUE(find(canvas, QStringLiteral("Bearbeiter:")).empty()) << "right-hand rows disappear";
    EXPECT_GE(find(canvas, QStringLiteral("? ? ? ? ? ? ? ? ? ? ")).size(), 8u);
}

TEST_F(Layout, BandHeadRowsAndTheBreakBeforeAHeadThatDoesNotFit)
{
    // The extra columns set KDIDStr to '1', PLBEinheiten to 3 and PLBBlindeinheiten to 1 on the
    // band row.
    const int b = addBand(1, QStringLiteral("1500-158-GT-RIR"), QStringLiteral("KDIDStr, PLBEinheiten, PLBBlindeinheiten"),
                          QStringLiteral("'1', 3, 1"));
    addLine(b, 1, QStringLiteral("Einheit"), 3, 3, 198.415);
    // Entered 6 and determined 4 differ, so this line shows both quantities. Its total uses the
    // entered 6: 6 × 1 = 6,00.
    addLine(b, 2, QStringLiteral("Geändert"), 6, 4, 1);
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());

    const PageOp head = only(canvas, QStringLiteral("Lichtbandsystem  1"));
    EXPECT_EQ(head.font, (platform::PageFont{14, true}));
    const PageOp setNr = only(canvas, QStringLiteral("K-1500-GT"));
    // Left margin 10 plus a 47 mm caption column.
    EXPECT_EQ(setNr.x1, 10 + 47);
    EXPECT_TRUE(setNr.font.bold);
    EXPECT_EQ(setNr.y1, head.y1 + 5 + 4);
    EXPECT_EQ(find(canvas, QStringLiteral("Kundenlichtband GT"))[0].op.y1, setNr.y1 + 4);
    EXPECT_EQ(only(canvas, QStringLiteral("Blindeinheiten (Bestandteil):")).y1, setNr.y1 + 16);
    const PageOp refl = only(canvas, QStringLiteral("(ohne Reflektor)"));
    // The remark starts 7 mm after the 57 mm value column, in normal weight.
    EXPECT_EQ(refl.x1, 57 + 2 + 5);
    EXPECT_FALSE(refl.font.bold);
    EXPECT_EQ(only(canvas, QStringLiteral("4,50 m")).y1, setNr.y1 + 20);
    EXPECT_TRUE(find(canvas, QStringLiteral("Tragschieneneinheiten:")).empty());
    // Traced: the rows under the set number run at 4 mm steps, so nine steps put this caption 36
    // mm below it.
    EXPECT_EQ(only(canvas, QStringLiteral("Verdrahtung:")).y1, setNr.y1 + 36) << "ten rows";

    // Quantities: equal once under "ermittelt"; different ones in both columns.
    const PageOp three = find(canvas, QStringLiteral("3,00"))[0].op;
    // Both the equal 3 and the determined 4 stand at x 135 under "ermittelt".
    EXPECT_EQ(three.x1, 200 - 65);
    EXPECT_EQ(find(canvas, QStringLiteral("4,00"))[0].op.x1, 200 - 65);
    const auto sixes = find(canvas, QStringLiteral("6,00")); // entered quantity and line total
    ASSERT_EQ(sixes.size(), 2u);
    const PageOp six = sixes[0].op;
    EXPECT_EQ(six.x1, 200 - 63 + 15 + 1) << "the caption \"eingegeben\" is wider than 99.999,99";
    // 3 × 198.415 is printed as 595,24. Adding the second line's 6,00 gives the band total of
    // 601,24.
    EXPECT_EQ(only(canvas, QStringLiteral("595,24")).x1, 199);
    EXPECT_EQ(only(canvas, QStringLiteral("601,24")).x1, 199) << "band total";
    EXPECT_EQ(find(canvas, QStringLiteral("in Euro")).size(), 2u);
}

TEST_F(Layout, PageBreakBoundary)
{
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.readFrame());
    // 200 mm is set by hand so the boundary can be computed from the frame's own height and bottom
    // margin.
    VSeite.AktDruPos = 200;
    const int room = VSeite.DruckHoehe - VSeite.RandUnten - 200;
    // A request that ends exactly at the bottom margin still fits, so no page is added.
    EXPECT_FALSE(comp.breakFor(room)) << "equality still fits";
    EXPECT_EQ(canvas.pageCount(), 1);
    // One millimetre more breaks. The new page (index 1) gets the page header written onto it.
    EXPECT_TRUE(comp.breakFor(room + 1));
    EXPECT_EQ(canvas.pageCount(), 2);
    EXPECT_EQ(find(canvas, QStringLiteral("Projekt: "))[0].page, 1) << "the new page gets the header";
}

TEST_F(Layout, ALongTableGoesOnOverPagesWithNothingLostAndNothingBelowTheMargin)
{
    const int b = addBand(1, QStringLiteral("1500-158-NL-000"));
    for (int i = 1; i <= 60; ++i)
        addLine(b, i, QStringLiteral("Zeile %1").arg(i), i % 3 ? 1 : 0, i % 3 ? 1 : 0, 2.5);
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    ASSERT_GE(canvas.pageCount(), 2);
    const int limit = VSeite.DruckHoehe - VSeite.RandUnten;
    for (int i = 1; i <= 60; ++i) {
        const auto r = find(canvas, QStringLiteral("Zeile %1").arg(i));
        ASSERT_EQ(r.size(), 1u) << i;
    }
    for (int p = 0; p < canvas.pageCount(); ++p) {
        for (const PageOp& op : canvas.page(p).ops) {
            if (op.kind == PageOp::Text || op.kind == PageOp::TextRight) {
                // A text's bottom edge is its top plus the line height of its font, and it must
                // not pass the bottom margin.
                EXPECT_LE(op.y1 + canvas.metrics().lineHeight(op.font), limit) << op.text.toStdString() << " page " << p;
            }
        }
    }
    const auto headers = find(canvas, QStringLiteral("Projekt: "));
    // `find` returns matches in page order, so one header per page means entry p lies on page p.
    ASSERT_EQ(int(headers.size()), canvas.pageCount()) << "every page has the header";
    for (int p = 0; p < canvas.pageCount(); ++p) {
        EXPECT_EQ(headers[std::size_t(p)].page, p);
    }
    EXPECT_GT(find(canvas, QStringLiteral("Zeile 60"))[0].page, find(canvas, QStringLiteral("Zeile 1"))[0].page);

    // Every page the table goes on to repeats its column headings above its rows.
    for (int p = find(canvas, QStringLiteral("Zeile 1"))[0].page + 1; p <= find(canvas, QStringLiteral("Zeile 60"))[0].page;
         ++p) {
        // Starts above any possible position, so the minimum is the first row on page p. Headings
        // count only when they stand above it and in 9 pt.
        double firstRow = 1e9;
        for (int i = 1; i <= 60; ++i)
            if (const auto r = find(canvas, QStringLiteral("Zeile %1").arg(i)); r[0].page == p)
                firstRow = std::min(firstRow, r[0].op.y1);
        for (const QString& heading :
             {QStringLiteral("Stückzahl"), QStringLiteral("Bezeichnung"), QStringLiteral("Artikelnummer"),
              QStringLiteral("ermittelt"), QStringLiteral("in Euro")}) {
            const auto onPage = [&] {
                for (const Found& f : find(canvas, heading))
                    if (f.page == p && f.op.y1 < firstRow && f.op.font.pointSize == 9)
                        return true;
                return false;
            }();
            EXPECT_TRUE(onPage) << heading.toStdString() << " on page " << p + 1;
        }
    }
}

// The bar, and all below it, starts 2 mm under the last row of the right-hand column when that
// row reaches below 68 mm; otherwise at 70 (75 with the e-mail address on a line of its own).
TEST_F(Layout, ThePrintDateStandsAboveTheProjectBar)
{
    // `datum` is where the date stands, and `bar` is where the "Projekt: " caption stands, 1 mm
    // below the bar's top. The date sits 50 mm under the top margin, or 55 with the e-mail on its
    // own line. For example, at top 15 the date is at 65 and ends at 69, the bar top is 71 and the
    // caption is at 72. At top 12 the date ends at 66, so the floor of 70 holds.
    const struct {
        int top;
        bool longMail;
        int datum;
        int bar;
    } cases[] = {{8, false, 58, 70},  {11, false, 61, 70}, {12, false, 62, 70}, {15, false, 65, 72}, {16, false, 66, 73},
                 {20, false, 70, 77}, {30, false, 80, 87}, {10, true, 65, 75},  {15, true, 70, 77},  {20, true, 75, 82}};
    for (const auto& c : cases) {
        Read_DefinitionSet();
        setSetting(QStringLiteral("Rand oben"), QString::number(c.top));
        printout::Composition comp(canvas, *DBK);
        ASSERT_TRUE(comp.readFrame());
        comp.setPrintDate(QDate(2024, 6, 3));
        Init_TFirmaSet(VFirma);
        // 31 characters is longer than the 20 that fit beside the caption, so that address goes to
        // its own line. The 15-character one stays beside the caption.
        VFirma.VeMail = c.longMail ? QStringLiteral("vertrieb@lichtwerk-nord.example") : QStringLiteral("info@lw.example");
        canvas.clear();
        comp.Seitenkopf();
        const PageOp date = only(canvas, QStringLiteral("03.06.2024"));
        EXPECT_EQ(date.y1, c.datum) << c.top;
        for (const PageOp& op : canvas.page(0).ops) {
            if (op.kind == PageOp::Rectangle) {
                // The bar's rectangle starts 1 mm above the caption.
                EXPECT_EQ(op.y1, c.bar - 1) << c.top << (c.longMail ? " long" : "");
            }
        }
        EXPECT_EQ(only(canvas, QStringLiteral("Projekt: ")).y1, c.bar) << c.top;
        // The date's bottom edge plus the 2 mm gap must stay at or above the bar.
        EXPECT_GE(c.bar - 1, date.y1 + canvas.metrics().lineHeight(date.font) + 2) << "the date ends 2 mm above the bar";
        EXPECT_EQ(layoutProblems(canvas), QStringList()) << c.top;
    }
}

TEST_F(Layout, ADescriptionTooWideForItsColumnGoesOnBelowAndItsRowGrows)
{
    const int b = addBand(1, QStringLiteral("1500-158-NL-000"));
    // 55 characters, 82.5 mm: wider than the 68 mm before the article number.
    addLine(b, 1, QStringLiteral("VOMAR 1500 1x58W GT Reflektor + Innenreflektor + Raster"), 3, 3, 198.415, true,
            QStringLiteral("1500-158-GT-RIR"));
    addLine(b, 2, QStringLiteral("Tragschiene 1500 silber"), 3, 3, 34.135, true, QStringLiteral("TS1500-SI"));
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    // Traced: "VOMAR 1500 1x58W GT Reflektor +" is 31 characters, 46.5 mm. Adding "
    // Innenreflektor" would make 46 characters, 69 mm, which is over 68, so the break falls before
    // it.
    const PageOp first = only(canvas, QStringLiteral("VOMAR 1500 1x58W GT Reflektor +"));
    const PageOp second = only(canvas, QStringLiteral("Innenreflektor + Raster"));
    EXPECT_EQ(first.x1, 10);
    EXPECT_EQ(second.x1, 10);
    EXPECT_EQ(second.y1, first.y1 + 4);
    EXPECT_EQ(only(canvas, QStringLiteral("1500-158-GT-RIR")).y1, first.y1) << "the article number stands on the first line";
    // The unit price also stands on the first line, not the last one.
    EXPECT_EQ(only(canvas, QStringLiteral("198,42")).y1, first.y1);
    // Two 4 mm lines of description, so the next row starts 8 mm further down.
    EXPECT_EQ(only(canvas, QStringLiteral("Tragschiene 1500 silber")).y1, first.y1 + 8) << "the row grew by a line";
    EXPECT_EQ(layoutProblems(canvas), QStringList());
}

// The page test counts the further lines of a description: a table that fits a page stays
// whole wherever on the page its head ends.
TEST_F(Layout, ATableWithDescriptionsOverTwoLinesIsKeptWhole)
{
    const int b = addBand(1, QStringLiteral("1500-158-NL-000"));
    for (int i = 1; i <= 10; ++i)
        addLine(b, i, QStringLiteral("Lange Bezeichnung einer Position, die nicht in eine Zeile passt %1").arg(i), 1, 1, 2);
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.readFrame());
    // The bands are read once. Each pass then clears the canvas, writes a header and starts the
    // table head at a chosen height, without a whole composition.
    printout::Lese_Lichtbaender(*DBK, VProjekt.VPIDStr);
    for (int start = 100; start <= 220; start += 4) {
        canvas.clear();
        comp.Seitenkopf();
        VSeite.AktDruPos = start;
        comp.Drucke_DatenKopf();
        // The first piece is 43 characters, 64.5 mm. Adding " in" would make 69 mm, so each
        // description goes on to a second line.
        const auto rows = find(canvas, QStringLiteral("Lange Bezeichnung einer Position, die nicht"));
        ASSERT_EQ(rows.size(), 10u);
        for (const Found& r : rows)
            EXPECT_EQ(r.page, rows.front().page) << "head from " << start << " mm";
        EXPECT_EQ(find(canvas, QStringLiteral("Summe:"))[0].page, rows.front().page) << "head from " << start << " mm";
    }
}

// A band head never ends a page alone: wherever on the page it would start, it stands on the
// page of its table's headings and first line - with the whole table when that fits a page
// (10 lines), with the headings and first line when the table goes on over pages (60 lines).
TEST_F(Layout, TheBandHeadStaysWithItsTablesHeadingsAndFirstLine)
{
    for (const int count : {10, 60}) {
        // Both tables are emptied and the bands freed, so that the second count starts from one
        // band only.
        data.exec(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten"));
        data.exec(QStringLiteral("DELETE FROM TProjektLichtband"));
        printout::freeBands();
        const int b = addBand(1, QStringLiteral("1500-158-NL-000"));
        for (int i = 1; i <= count; ++i)
            addLine(b, i, QStringLiteral("Zeile %1").arg(i), 1, 1, 2);
        printout::Composition comp(canvas, *DBK);
        ASSERT_TRUE(comp.readFrame());
        printout::Lese_Lichtbaender(*DBK, VProjekt.VPIDStr);
        // Starting heights run in 2 mm steps up to 270, so every spot at the foot of a page where
        // the head could begin is met.
        for (int start = 100; start <= 270; start += 2) {
            SCOPED_TRACE(testing::Message() << count << " lines, head from " << start << " mm");
            canvas.clear();
            comp.Seitenkopf();
            VSeite.AktDruPos = start;
            comp.Drucke_DatenKopf();
            const auto heads = find(canvas, QStringLiteral("Lichtbandsystem  1"));
            ASSERT_EQ(heads.size(), 1u);
            const int head = heads[0].page;
            EXPECT_EQ(find(canvas, QStringLiteral("Stückzahl"))[0].page, head);
            EXPECT_EQ(find(canvas, QStringLiteral("Zeile 1"))[0].page, head);
            // Only the 10-line table fits a page, so only there must the sum share the head's
            // page.
            if (count == 10) {
                EXPECT_EQ(find(canvas, QStringLiteral("Summe:"))[0].page, head) << "the table is kept whole";
            }
            EXPECT_EQ(layoutProblems(canvas), QStringList());
        }
    }
}

// The band total never stands alone under the page header: when it does not fit below the
// last line, that line goes with it. One band of 30 to 90 lines, so that every page end is met.
TEST_F(Layout, TheBandTotalTakesTheLastLineAlongToTheNextPage)
{
    const int b = addBand(1, QStringLiteral("1500-158-NL-000"));
    for (int count = 1; count <= 90; ++count) {
        // One line more per pass: each count from 30 to 90 is composed in full, with the bands
        // freed and the canvas cleared first.
        addLine(b, count, QStringLiteral("Position %1").arg(count), 1, 1, 2);
        if (count < 30)
            continue;
        printout::freeBands();
        canvas.clear();
        printout::Composition comp(canvas, *DBK);
        ASSERT_TRUE(comp.compose());
        const int last = find(canvas, QStringLiteral("Position %1").arg(count))[0].page;
        const int before = find(canvas, QStringLiteral("Position %1").arg(count - 1))[0].page;
        EXPECT_EQ(find(canvas, QStringLiteral("Summe:"))[0].page, last) << count << " lines";
        EXPECT_EQ(layoutProblems(canvas), QStringList()) << count << " lines";
        // When the last line moved along with the total, the line before it must stay behind on
        // the earlier page.
        if (before != last) {
            EXPECT_EQ(find(canvas, QStringLiteral("Position %1").arg(count - 2))[0].page, before)
                << count << " lines: only the last line goes along";
        }
    }
}

// A word longer than the line in the blind-unit remark: every piece of it on a line of its
// own within the paper, counted, and the rows after it below its last line.
TEST_F(Layout, AnOverWideWordInTheRemarkIsBrokenPieceByPiece)
{
    ASSERT_TRUE(Get_MaskSetByBez(printout::kMaskName));
    // The remark's mask text is looked up by its caption in the current language, then overwritten
    // in memory with a 150-character word.
    TMaskFeldInhaltSet* content = nullptr;
    ASSERT_TRUE(
        Get_MaskFeldInhaltSetByBez(QStringLiteral("Blindeinheit aufgrund Lichtbandlänge"), liLanguageID, ActMS, &content));
    const QString word(150, u'W');
    content->WFeldData = QStringLiteral("Blindeinheit ") + word + QStringLiteral(" Rest");
    addBand(1, QStringLiteral("1500-158-NL-000"),
            QStringLiteral("PLBEinheiten, PLBMaxLBLaenge, PLBMaxLBEinheiten, PLBAufbauKurzBezStr"),
            QStringLiteral("10, 8, 5, 'V'"));
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    EXPECT_EQ(layoutProblems(canvas), QStringList());
    // Values at 10 + 52; 138 mm, 92 characters, a line.
    const PageOp label = only(canvas, QStringLiteral("Bemerkung:"));
    QStringList pieces;
    double last = 0;
    // Only bold text at x 62 from the remark's caption down is gathered: the remark's own pieces.
    for (const PageOp& op : canvas.page(0).ops)
        if (op.x1 == 62 && op.y1 >= label.y1 && op.font.bold
            && (op.text.contains(u'W') || op.text.startsWith(QLatin1String("Blind")))) {
            pieces << op.text;
            last = op.y1;
        }
    // Traced: 138 / 1.5 = 92 characters a line. "Blindeinheit" stands alone, then 92 W, then the
    // remaining 58 W with " Rest" (63 characters) on a third line.
    EXPECT_EQ(pieces.join(u'|').toStdString(),
              (QStringList{QStringLiteral("Blindeinheit"), QString(92, u'W'), QString(58, u'W') + QStringLiteral(" Rest")})
                  .join(u'|')
                  .toStdString());
    // The next row starts one 4 mm line below the last piece.
    EXPECT_EQ(only(canvas, QStringLiteral("Lichtbandaufbau:")).y1, last + 4);
}

TEST_F(Layout, PriceSummaryNetVatAndTotal)
{
    setSetting(QStringLiteral("MWST"), QStringLiteral("16,0"));
    const int b1 = addBand(1, QStringLiteral("1500-158-GT-RIR"));
    addLine(b1, 1, QStringLiteral("x"), 1, 1, 1000);
    const int b2 = addBand(2, QStringLiteral("1500-158-NL-000"));
    addLine(b2, 1, QStringLiteral("y"), 1, 1, 234.56);
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    EXPECT_TRUE(comp.notices().empty());
    EXPECT_EQ(only(canvas, QStringLiteral("1.000,00 €")).x1, 199);
    EXPECT_EQ(only(canvas, QStringLiteral("234,56 €")).x1, 199);
    // Net 1000 + 234.56 = 1234.56. VAT at 16 % is 197.5296, printed 197,53. The total is 1432.09.
    const PageOp net = only(canvas, QStringLiteral("1.234,56 €"));
    const PageOp vatLabel = only(canvas, QStringLiteral("Mwst 16,0% :"));
    // The VAT label ends 30 mm left of the amounts' right edge at 199.
    EXPECT_EQ(vatLabel.x1, 199 - 30);
    const PageOp vat = only(canvas, QStringLiteral("197,53 €"));
    const PageOp total = only(canvas, QStringLiteral("1.432,09 €"));
    EXPECT_EQ(vat.y1, net.y1 + 4);
    // The total sits one line plus 2 mm below the VAT.
    EXPECT_EQ(total.y1, vat.y1 + 4 + 2);
    EXPECT_EQ(only(canvas, QStringLiteral("Preiszusammenstellung")).font, (platform::PageFont{14, true, false, true}));
}

// Amounts in two currencies are never added: net, VAT and total for each currency with its own
// sign, in the order the currencies first appear, to the cent.
TEST_F(Layout, TwoCurrenciesGetTheirOwnNetVatAndTotal)
{
    setSetting(QStringLiteral("MWST"), QStringLiteral("19"));
    const int franken = addBand(1, QStringLiteral("1500-158-GT-RIR"));
    addLine(franken, 1, QStringLiteral("x"), 1, 1, 870.85);
    const int euro = addBand(2, QStringLiteral("1500-158-NL-000"));
    addLine(euro, 1, QStringLiteral("y"), 1, 1, 10002.38);
    const int more = addBand(3, QStringLiteral("1500-158-NL-000"));
    addLine(more, 1, QStringLiteral("z"), 1, 1, 29.15);
    // Bands 1 and 3 in francs, band 2 in euros. Francs come first because the first band is in
    // francs.
    inFrancs({franken, more});
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    EXPECT_TRUE(comp.notices().empty());
    EXPECT_EQ(layoutProblems(canvas), QStringList());

    // The band rows, each with its own sign.
    EXPECT_EQ(find(canvas, QStringLiteral("870,85 Fr.")).size(), 1u);
    EXPECT_EQ(find(canvas, QStringLiteral("29,15 Fr.")).size(), 1u);
    const auto euros = find(canvas, QStringLiteral("10.002,38 €"));
    ASSERT_EQ(euros.size(), 2u) << "the band row and the net sum";

    // Francs first (the first band's), then euros; VAT 19 % of each net to the cent.
    const PageOp netFr = only(canvas, QStringLiteral("900,00 Fr."));
    const PageOp vatFr = only(canvas, QStringLiteral("171,00 Fr."));
    const PageOp totalFr = only(canvas, QStringLiteral("1.071,00 Fr."));
    // The second "10.002,38 €" is the euro net sum, as it stands after the band row.
    const PageOp netEur = euros[1].op;
    const PageOp vatEur = only(canvas, QStringLiteral("1.900,45 €")); // 1.900,4522
    // 10002.38 × 0.19 = 1900.4522, rounded to 1900.45. Added to the net, that gives 11902.83.
    const PageOp totalEur = only(canvas, QStringLiteral("11.902,83 €"));
    EXPECT_EQ(vatFr.y1, netFr.y1 + 4);
    EXPECT_EQ(totalFr.y1, vatFr.y1 + 4 + 2);
    EXPECT_GT(netEur.y1, totalFr.y1);
    EXPECT_EQ(vatEur.y1, netEur.y1 + 4);
    EXPECT_EQ(totalEur.y1, vatEur.y1 + 4 + 2);
    for (const PageOp& amount : {netFr, vatFr, totalFr, netEur, vatEur, totalEur})
        EXPECT_EQ(amount.x1, 199) << amount.text.toStdString();
    const auto labels = [&](const QString& label) {
        std::vector<double> ys;
        for (const Found& f : find(canvas, label))
            ys.push_back(f.op.y1);
        return ys;
    };
    EXPECT_EQ(labels(QStringLiteral("Nettosumme:")), (std::vector<double>{netFr.y1, netEur.y1}));
    EXPECT_EQ(labels(QStringLiteral("Mwst 19% :")), (std::vector<double>{vatFr.y1, vatEur.y1}));
    EXPECT_EQ(labels(QStringLiteral("Gesamtpreis:")), (std::vector<double>{totalFr.y1, totalEur.y1}));
    // 900.00 + 10002.38 would give 10902,38, which must not appear.
    EXPECT_TRUE(find(canvas, QStringLiteral("10.902,38 Fr.")).empty()) << "no sum over both currencies";
}

// A summary longer than a page (21 bands with descriptions over two lines, in two
// currencies) goes on over pages; its totals, of every currency, stand on the page of its last
// band row, wherever the page ends.
TEST_F(Layout, TheTotalsOfEveryCurrencyStandWithTheLastBandRow)
{
    // Every article gets a long second name, so each band row in the summary needs two lines.
    data.exec(QStringLiteral("UPDATE TArtikel SET ArtName2 = ?"),
              {QStringLiteral("Lichtband mit einer langen Bezeichnung, ").repeated(5)});
    const int first = addBand(1, QStringLiteral("1500-158-NL-000"));
    inFrancs({first});
    for (int nr = 2; nr <= 21; ++nr) {
        const int b = addBand(nr, QStringLiteral("1500-158-NL-000"));
        // Only band 21 costs 4321.09, so its amount marks the summary's last band row. Bands 4, 8,
        // 12, 16 and 20 are added in francs as well.
        addLine(b, 1, QStringLiteral("Zeile"), 1, 1, nr == 21 ? 4321.09 : 10);
        if (nr % 4 == 0)
            inFrancs({b});
    }
    // Wide letters: each description takes two lines (the tables' fixed columns do not hold
    // them; only the summary is looked at here).
    platform::PageCanvas wide{std::make_shared<FakeMetrics>(2.3)};
    int runsOver = 0;
    for (int count = 1; count <= 40; ++count) {
        // Band 1 grows by one line per pass, moving the summary's page ends a line at a time over
        // 40 compositions.
        addLine(first, count, QStringLiteral("Position %1").arg(count), 1, 1, 2);
        printout::freeBands();
        wide.clear();
        printout::Composition comp(wide, *DBK);
        ASSERT_TRUE(comp.compose());
        SCOPED_TRACE(testing::Message() << count << " lines in band 1");
        const auto lastRow = find(wide, QStringLiteral("4.321,09 €"));
        ASSERT_EQ(lastRow.size(), 1u);
        for (const QString& label : {QStringLiteral("Nettosumme:"), QStringLiteral("Gesamtpreis:")}) {
            const auto found = find(wide, label);
            // Two of each label, one per currency.
            ASSERT_EQ(found.size(), 2u) << label.toStdString();
            for (const Found& f : found)
                EXPECT_EQ(f.page, lastRow[0].page) << label.toStdString();
        }
        EXPECT_EQ(summaryProblems(wide).join(u'\n').toStdString(), "");
        // Counts compositions where the summary heading stands on an earlier page than its last
        // band row. All 40 must do so.
        runsOver += find(wide, QStringLiteral("Preiszusammenstellung"))[0].page < lastRow[0].page;
    }
    EXPECT_EQ(runsOver, 40) << "the summary runs over a page";
}

TEST_F(Layout, NoBandsGiveZerosAndAMalformedRateLeavesTheSummaryOut)
{
    setSetting(QStringLiteral("MWST"), std::nullopt);
    {
        printout::Composition comp(canvas, *DBK);
        ASSERT_TRUE(comp.compose());
        // With no rate set, the rate counts as 0. Net, VAT and total are all 0,00 €, and the label
        // reads "Mwst 0% :".
        EXPECT_EQ(find(canvas, QStringLiteral("0,00 €")).size(), 3u);
        only(canvas, QStringLiteral("Mwst 0% :"));
        EXPECT_EQ(layoutProblems(canvas), QStringList()) << "totals under the headings of a summary without bands";
    }
    Read_DefinitionSet();
    setSetting(QStringLiteral("MWST"), QStringLiteral("neunzehn"));
    printout::Composition comp(canvas, *DBK);
    // Unlike a bad margin, a bad rate still composes. Only the summary is left out, and the canvas
    // leaves its updating state.
    ASSERT_TRUE(comp.compose());
    EXPECT_FALSE(canvas.updating());
    EXPECT_TRUE(find(canvas, QStringLiteral("Nettosumme:")).empty());
    ASSERT_EQ(comp.notices().size(), 1u);
    EXPECT_TRUE(comp.notices()[0].text.contains(QStringLiteral("MWST")));
}

// What the composition tells the user, and the PDF file that cannot be written, come in the
// program's language: German words in the English program are a fault.
TEST_F(Layout, TheCompositionsNoticesAndThePdfErrorComeInTheProgramsLanguage)
{
    // A file with a picture's name whose content is not a picture, so loading it fails as a
    // missing file does.
    QFile notAPicture(data.path() + QStringLiteral("/kaputt.png"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("kein Bild");
    notAPicture.close();
    // Its folder does not exist, so writing the PDF there must fail.
    const QString noFolder = data.path() + QStringLiteral("/fehlt/angebot.pdf");
    const struct {
        const char* setting;
        const char* value;
        const char* germanTitle;
        QString german;
        const char* englishTitle;
        QString english;
    } cases[] = {
        {"Rand links", "1,5", "Fehler",
         QStringLiteral("'1,5' ist kein gültiger ganzzahliger Wert (Einstellung \"Rand links\")."), "Error",
         QStringLiteral("'1,5' is not a valid whole number (setting \"Rand links\").")},
        {"Logo für Druckausgaben", "fehlt.png", "Hinweis",
         QStringLiteral("Das Logo \"fehlt.png\" konnte nicht geladen werden; es wird nicht gedruckt."), "Note",
         QStringLiteral("The logo \"fehlt.png\" could not be loaded; it is not printed.")},
        {"Logo für Druckausgaben", "kaputt.png", "Hinweis",
         QStringLiteral("Das Logo \"kaputt.png\" konnte nicht geladen werden; es wird nicht gedruckt."), "Note",
         QStringLiteral("The logo \"kaputt.png\" could not be loaded; it is not printed.")},
        {"MWST", "neunzehn", "Fehler",
         QStringLiteral("'neunzehn' ist kein gültiger Wert für die Einstellung \"MWST\"; die Preiszusammenstellung wurde nicht "
                        "gedruckt."),
         "Error",
         QStringLiteral("'neunzehn' is not a valid value for the setting \"MWST\"; the price summary was not printed.")},
    };
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        platform::setProgramLanguage(language);
        const bool german = language == QLocale::German;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.setting << " " << c.value << " in " << QLocale::languageToString(language).toStdString());
            Read_DefinitionSet();
            setSetting(QString::fromUtf8(c.setting), QString::fromUtf8(c.value));
            // Freed before each case so the next composition reads its bands afresh.
            printout::freeBands();
            printout::Composition comp(canvas, *DBK);
            comp.compose();
            ASSERT_EQ(comp.notices().size(), 1u);
            EXPECT_EQ(comp.notices()[0].title.toStdString(), german ? c.germanTitle : c.englishTitle);
            EXPECT_EQ(comp.notices()[0].text.toStdString(), (german ? c.german : c.english).toStdString());
        }
        QString error;
        // The PDF error comes back through the out-parameter, with the full path inserted into the
        // text.
        EXPECT_FALSE(platform::writePdf(canvas, noFolder, &error));
        EXPECT_EQ(error.toStdString(), (german ? QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                               : QStringLiteral("The file \"%1\" could not be written."))
                                           .arg(noFolder)
                                           .toStdString());
    }
    // Returns to German, and Read_DefinitionSet is called as each case began with.
    platform::setProgramLanguage(QLocale::German);
    Read_DefinitionSet();
}

TEST(PrintoutMoney, VatToTheEvenCent)
{
    const struct {
        const char* net;
        const char* rate;
        const char* vat;
    } cases[] = {{"1234,56", "16", "197,53"},
                 {"0,05", "10", "0,00"},
                 {"0,15", "10", "0,02"},
                 {"100", "0", "0,00"},
                 {"10,01", "7,5", "0,75"}};
    // Each net and rate is parsed from German notation and the VAT is formatted to two places. The
    // cases pin the rounding: 0.005 becomes 0,00 and 0.015 becomes 0,02, both to the even cent.
    // 10.01 × 7.5 % = 0.75075 becomes 0,75.
    for (const auto& c : cases)
        EXPECT_EQ(printout::vatOf(*platform::Currency::parse(QString::fromUtf8(c.net)),
                                  *platform::Currency::parse(QString::fromUtf8(c.rate)))
                      .format(2),
                  QString::fromUtf8(c.vat))
            << c.net << " x " << c.rate;
    // These cases show a thousandth left over rounding up to the next hundredth: 1001 gives 1.01
    // and 18001 gives 18.01. 18000 stays 18.0.
    EXPECT_DOUBLE_EQ(printout::roundedLength(1001), 1.01);
    EXPECT_DOUBLE_EQ(printout::roundedLength(18001), 18.01);
    EXPECT_DOUBLE_EQ(printout::roundedLength(18000), 18.0);
}
