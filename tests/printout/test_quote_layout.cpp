// The printed quote read as the customer reads it, with the real printing font: every scenario
// composed and checked on its recorded operations (layout_check.h).
#include "layout_check.h"
#include "printout_fixture.h"

using namespace testsupport;
using platform::PageOp;

namespace {

// 200 characters of ordinary words with umlauts, starting with `lead`.
QString longText(const QString& lead)
{
    QString t = lead + QStringLiteral(" ");
    while (t.size() < 200)
        t += QStringLiteral("Überlänge mit Umlauten äöü und ß für die Prüfung des Zeilenumbruchs ");
    return t.left(200);
}

} // namespace

// The problem list is evaluated only once, and the failure message shows every problem on its own
// line. The do-while wrapper makes the macro a single statement, so it also works after an
// unbraced if or else.
#define EXPECT_NO_PROBLEMS(problems)                                                                                        \
    do {                                                                                                                    \
        const QStringList found = (problems);                                                                               \
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();                                                    \
    } while (false)

// The tests put data into the fixture's records, compose the quote onto the canvas, and then read
// the canvas's recorded page operations.
class QuoteLayout : public PrintoutTest {
protected:
    // Composes project 1 and returns what the check finds wrong.
    QStringList composed()
    {
        // EXPECT rather than ASSERT is used on compose and notices, so the layout is still checked
        // and returned even when composing reports a failure.
        printout::Composition comp(canvas, *DBK);
        EXPECT_TRUE(comp.compose());
        EXPECT_TRUE(comp.notices().empty());
        // The kept PDF is named after the running test, so each scenario's pages can be looked at
        // separately.
        keepPdfIfAsked(canvas, QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        return layoutProblems(canvas);
    }

    // Every text of 200 characters, as far as its record holds it: own company, customer,
    // project, band, set article, lines, and the blind-unit remark with a word of 150 characters.
    void longTexts()
    {
        // Every column of the same record gets a different lead, so a clipped or missing field
        // shows which one it was.
        data.exec(QStringLiteral("UPDATE TFirma SET FName1 = ?, FName2 = ?, FName3 = ?, FName4 = ?, FStrasse = ?, FPLZ = ?,"
                                 " FLand = ?, FOrt = ? WHERE FID = 2"),
                  {longText(QStringLiteral("F1")), longText(QStringLiteral("F2")), longText(QStringLiteral("F3")),
                   longText(QStringLiteral("F4")), longText(QStringLiteral("FS")), longText(QStringLiteral("FP")),
                   longText(QStringLiteral("FL")), longText(QStringLiteral("FO"))});
        data.exec(QStringLiteral("UPDATE TKommunikation SET KomNr = ? WHERE KomID = 2"), {longText(QStringLiteral("Kom"))});
        data.exec(QStringLiteral("UPDATE TKunden SET KDName1 = ?, KDName2 = ?, KDName3 = ?, KDName4 = ?, KDStrasse = ?,"
                                 " KDPLZ = ?, KDLand = ?, KDOrt = ? WHERE KDID = 3"),
                  {longText(QStringLiteral("K1")), longText(QStringLiteral("K2")), longText(QStringLiteral("K3")),
                   longText(QStringLiteral("K4")), longText(QStringLiteral("KS")), longText(QStringLiteral("KP")),
                   longText(QStringLiteral("KL")), longText(QStringLiteral("KO"))});
        // PNr gets 200 nines, a single run with no space, so a line break cannot fall between
        // words.
        data.exec(QStringLiteral("UPDATE TProjekt SET PNr = ?, PName1 = ?, PName2 = ?, PName3 = ?, PBearbeiter = ?,"
                                 " PStrasse = ?, PPLZ = ?, PPostfach = ?, PPFPLZ = ?, PLand = ?, POrt = ? WHERE PID = 1"),
                  {QString(200, u'9'), longText(QStringLiteral("P1")), longText(QStringLiteral("P2")),
                   longText(QStringLiteral("P3")), longText(QStringLiteral("PB")), longText(QStringLiteral("PS")),
                   longText(QStringLiteral("PP")), longText(QStringLiteral("PF")), longText(QStringLiteral("PFP")),
                   longText(QStringLiteral("PL")), longText(QStringLiteral("PO"))});
        openProject(1);
        data.exec(QStringLiteral("UPDATE TArtikel SET ArtName2 = ? WHERE ArtID = 4"), {longText(QStringLiteral("Set"))});
        data.exec(QStringLiteral("UPDATE TArtikelFremd SET AFNr = ?, AFName2 = ? WHERE AFID = 104"),
                  {QString(200, u'N'), longText(QStringLiteral("Kundenset"))});
        // The long texts are pasted into a quoted SQL literal with %1 to %5. This needs no
        // escaping only because longText never produces a single quote.
        const QString cols = QStringLiteral("KDIDStr, PLBEinheiten, PLBMaxLBLaenge, PLBMaxLBEinheiten, PLBAufbauKurzBezStr,"
                                            " PLBAufbauStr, PLBSABez, PLBWatBez, PLBVGStr, PLBVDBez");
        const QString vals = QStringLiteral("'1', 10, 8, 5, 'V', '%1', '%2', '%3', '%4', '%5'")
                                 .arg(longText(QStringLiteral("Aufbau")), longText(QStringLiteral("Schutz")),
                                      longText(QStringLiteral("Watt")), longText(QStringLiteral("VG")),
                                      longText(QStringLiteral("Verdrahtung")));
        // addBand returns the band's id, and both lines below are attached to that id.
        const int b = addBand(1, QStringLiteral("1500-158-GT-RIR"), cols, vals);
        addLine(b, 1, longText(QStringLiteral("Beschreibung")), 3, 3, 198.415, true, QString(200, u'A'));
        addLine(b, 2, QStringLiteral("Tragschiene 1500 silber"), 3, 4, 34.135, true, QStringLiteral("TS1500-SI"));
        // This matches by line number 2 rather than by band, so the customer's own name and number
        // go on the second line added above.
        data.exec(QStringLiteral(
                      "UPDATE TProjektLichtbandStuecklisten SET PLBSLAFName1 = ?, PLBSLAFNr = ? WHERE PLBSLZeilenNr = 2"),
                  {longText(QStringLiteral("Kundenbeschreibung")), QString(200, u'B')});
        // A logo at the top right narrows the sender's lines.
        QImage logo(580, 250, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(data.path() + QStringLiteral("/logo.png")));
        setSetting(QStringLiteral("Logo für Druckausgaben"), QStringLiteral("logo.png"));
        // The 150 W's form one word wider than any line, followed by " und Rest", so both the
        // forced break and the text after it are exercised.
        setMaskText(QStringLiteral("Blindeinheit aufgrund Lichtbandlänge"),
                    QStringLiteral("Blindeinheit aufgrund Lichtbandlänge ") + QString(150, u'W') + QStringLiteral(" und Rest"));
    }

    void setMaskText(const QString& field, const QString& text)
    {
        // The mask is looked up first. The field's content is then sought for the current language
        // and ActMS, and its text is replaced.
        ASSERT_TRUE(Get_MaskSetByBez(printout::kMaskName));
        TMaskFeldInhaltSet* content = nullptr;
        ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(field, liLanguageID, ActMS, &content));
        content->WFeldData = text;
    }

    platform::PageCanvas canvas; // the real printing font
};

TEST_F(QuoteLayout, TheDemoProjectWithExamplesAAndB)
{
    saveExamples();
    EXPECT_NO_PROBLEMS(composed());
}

// A table that cannot stand on one page with its head starts right after it, rather than
// leaving the head alone on a page.
TEST_F(QuoteLayout, TwentyOneBandsOfFortyLines)
{
    // 21 bands of 40 lines each give many tables that cannot stand on one page together with their
    // head.
    for (int b = 1; b <= 21; ++b)
        addBandOfLines(b, 40);
    EXPECT_NO_PROBLEMS(composed());
    // For each band, head and firstLine keep the page of the last operation carrying that exact
    // text (the head has two spaces before the number). Equal pages mean the head was not left
    // alone at the bottom of a page.
    for (int b = 1; b <= 21; ++b) {
        int head = -1, firstLine = -1;
        for (int p = 0; p < canvas.pageCount(); ++p)
            for (const PageOp& op : canvas.page(p).ops) {
                if (op.text == QStringLiteral("Lichtbandsystem  %1").arg(b))
                    head = p;
                if (op.text == QStringLiteral("Position 1 des Lichtbands %1").arg(b))
                    firstLine = p;
            }
        EXPECT_EQ(head, firstLine) << "band " << b;
    }
    EXPECT_LE(canvas.pageCount(), 33) << "43 with every head alone on a page";
    // The page count is written into the test's recorded properties, so it can be followed from
    // run to run.
    RecordProperty("pages", canvas.pageCount());
}

TEST_F(QuoteLayout, OneBandAroundAFullPage)
{
    // Band 1 grows from 38 to 44 lines, so its end falls just before, on and just after a page
    // break, with a short band 2 following it.
    for (int lines = 38; lines <= 44; ++lines) {
        // The lines are deleted before the bands, and freeBands is called, so each round composes
        // only the two bands added in that round.
        data.exec(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten"));
        data.exec(QStringLiteral("DELETE FROM TProjektLichtband"));
        printout::freeBands();
        addBandOfLines(1, lines);
        addBandOfLines(2, 3);
        // SCOPED_TRACE adds the line count to every failure reported in this round.
        SCOPED_TRACE(testing::Message() << lines << " lines");
        EXPECT_NO_PROBLEMS(composed());
    }
}

TEST_F(QuoteLayout, TextsOfTwoHundredCharactersEverywhere)
{
    longTexts();
    EXPECT_NO_PROBLEMS(composed());
}

TEST_F(QuoteLayout, AForeignCurrency)
{
    saveExamples();
    // Without a WHERE clause this sets every band to currency 3.
    data.exec(QStringLiteral("UPDATE TProjektLichtband SET PLBPWID = 3"));
    EXPECT_NO_PROBLEMS(composed());
}

// Example A in Swiss francs, example B in euros: a net, VAT and total for each, to the cent.
TEST_F(QuoteLayout, TwoCurrencies)
{
    saveExamples();
    data.exec(QStringLiteral("UPDATE TProjektLichtband SET PLBPWID = 3 WHERE PLBNr = 1"));
    EXPECT_NO_PROBLEMS(composed());
    QStringList amounts;
    for (int p = 0; p < canvas.pageCount(); ++p)
        for (const PageOp& op : canvas.page(p).ops)
            if (op.text.endsWith(QStringLiteral(" Fr.")) || op.text.endsWith(QStringLiteral(" €")))
                amounts << op.text;
    // After the first two amounts come net, VAT and total for each currency: 788,38 + 149,79 =
    // 938,17 Fr. and 2.532,74 + 481,22 = 3.013,96 €. Each VAT is 19% of its net, rounded to the
    // cent: 788,38 × 0,19 = 149,79. Thousands are separated by dots, cents by a comma.
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("788,38 Fr."), QStringLiteral("2.532,74 €"), QStringLiteral("788,38 Fr."),
                                    QStringLiteral("149,79 Fr."), QStringLiteral("938,17 Fr."), QStringLiteral("2.532,74 €"),
                                    QStringLiteral("481,22 €"), QStringLiteral("3.013,96 €")}));
}

// A text too wide for its place goes on over further lines there, and nothing of it is lost.
TEST_F(QuoteLayout, ATextTooWideForItsPlaceGoesOnBelowInsideIt)
{
    saveExamples();
    const QString name = QStringLiteral("Neubau Logistikhalle Nord mit Hochregallager und Bürotrakt");
    const QString addressee = QStringLiteral("Elektroinstallationen Müller-Lüdenscheidt & Söhne GmbH & Co.");
    const QString ballast = QStringLiteral("EVG dimmbar DALI mit Notlicht für drei Stunden");
    VProjekt.VPName1 = name;
    data.exec(QStringLiteral("UPDATE TKunden SET KDName1 = ? WHERE KDID = 3"), {addressee});
    data.exec(QStringLiteral("UPDATE TProjektLichtband SET PLBWatBez = '2x58W T8 Leuchtstofflampe dreibandig', PLBVGStr = ?"),
              {ballast});
    EXPECT_NO_PROBLEMS(composed());
    // Every operation's text is joined with spaces and then simplified. A text wrapped over
    // several operations therefore reads as one string, as long as its pieces are recorded one
    // after another.
    QString all;
    for (int p = 0; p < canvas.pageCount(); ++p)
        for (const PageOp& op : canvas.page(p).ops)
            all += op.text + u' ';
    all = all.simplified();
    // The wattage and ballast texts are joined with "  /  ". Simplifying both sides makes the
    // double spaces match however they were printed.
    for (const QString& t : {name, addressee, QStringLiteral("2x58W T8 Leuchtstofflampe dreibandig  /  ") + ballast})
        EXPECT_TRUE(all.contains(t.simplified())) << t.toStdString();
}

// In English every label comes from the mask's English fields and fits its place: no German
// label and no placeholder stands on the pages of examples A and B.
TEST_F(QuoteLayout, InEnglishTheLabelsAreEnglishAndFit)
{
    // The language must be set before the mask area is read again, so that the labels loaded for
    // the composition come from language 2.
    clearMasks();
    liLanguageID = 2;
    Read_Masken_Area(printout::kMaskName);
    saveExamples();
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    keepPdfIfAsked(canvas, QStringLiteral("InEnglish"));
    EXPECT_NO_PROBLEMS(layoutProblems(canvas, QStringLiteral("Total:"), QStringLiteral("Net total:")));

    // labels returns the trimmed texts of mask 508's fields in one language. Each & is removed
    // first, so texts that differ only by that sign are compared as equal.
    auto labels = [&](int spid) {
        QSet<QString> out;
        for (platform::Recordset rs =
                 DBK->openRecordset(QStringLiteral(
                                        "SELECT i.MIFeldData FROM TMaskenFeldInhalt i JOIN TMaskenFelder f ON f.MFID=i.MFID"
                                        " WHERE f.MaskID=508 AND i.SPID=?"),
                                    {platform::Value(spid)});
             !rs.eof(); rs.moveNext())
            out.insert(rs.field(0).toText().remove(u'&').trimmed());
        return out;
    };
    // Only labels that exist in language 1 and not in language 2 count as German. A word spelled
    // the same in both languages is never flagged.
    const QSet<QString> german = labels(1) - labels(2);
    // The footer's right text for page 0 is put first, so the next check reads the first page's
    // page number.
    QStringList printed{canvas.footerText(canvas.footer().right, 0)};
    for (int p = 0; p < canvas.pageCount(); ++p)
        for (const PageOp& op : canvas.page(p).ops)
            printed << op.text;
    EXPECT_EQ(printed.front(), QStringLiteral("Page 1 of %1").arg(canvas.pageCount()));
    int english = 0;
    for (const QString& t : printed) {
        EXPECT_FALSE(german.contains(t.trimmed())) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("? ? ?"))) << t.toStdString();
        // Each printed text that equals an English label adds 1. Twenty such texts are needed to
        // show the English fields were really used.
        english += labels(2).contains(t.trimmed());
    }
    EXPECT_GE(english, 20) << "the English labels are printed";
}
