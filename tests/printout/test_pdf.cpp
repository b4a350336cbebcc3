// The project written as a PDF file with the real printing font and read back as text.
#include "printout_fixture.h"

#include "platform/page_render.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace testsupport;

class PrintoutPdf : public PrintoutTest {
protected:
    // The two worked examples as the configurator stores them (lines at price level I3).
    void saveExamples()
    {
        const int a = addBand(1, QStringLiteral("1500-158-GT-RIR"), QStringLiteral("KDIDStr, PLBEinheiten, PLBMaxLBEinheiten"),
                              QStringLiteral("'1', 3, 3"));
        const struct { int row; const char* name; double qty; double price; } linesA[] = {
            {1, "VOMAR 1500 1x58W GT Reflektor + Innenreflektor + Raster", 3, 198.415},
            {2, "Tragschiene 1500 silber", 3, 34.135},
            {3, "Enddeckel VOMAR", 2, 6.8},
            {5, "Seilpendel 1,5 m", 4, 14.3},
            {7, "Netzeinspeisteil 5-polig Mitte", 1, 19.935}};
        for (const auto& l : linesA)
            addLine(a, l.row, QString::fromUtf8(l.name), l.qty, l.qty, l.price);
        const int b = addBand(2, QStringLiteral("1500-158-NL-000"),
                              QStringLiteral("KDIDStr, PLBAnzLB, PLBEinheiten, PLBBlindeinheiten, PLBMaxLBLaenge, PLBMaxLBEinheiten"),
                              QStringLiteral("'1', 2, 4, 1, 8, 5"));
        const struct { int row; const char* name; double qty; double price; } linesB[] = {
            {1, "VOMAR 1500 1x58W NL", 8, 249.6}, {2, "Tragschiene 1500 weiß", 10, 31.92}, {3, "Enddeckel VOMAR", 4, 6.8},
            {5, "Deckenbügel", 14, 3.3625},       {6, "Blindeinheit 1500 weiß", 2, 49.3}, {7, "Netzeinspeisteil 3-polig Seite", 2, 21.93}};
        for (const auto& l : linesB)
            addLine(b, l.row, QString::fromUtf8(l.name), l.qty, l.qty, l.price);
    }
};

TEST_F(PrintoutPdf, TheDemoProjectWithBothExamplesReadsBackWithItsTotals)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is installed by scripts/install-deps.sh";
    saveExamples();
    platform::PageCanvas canvas; // the real printing font
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    EXPECT_TRUE(comp.notices().empty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("projekt.pdf"));
    ASSERT_TRUE(platform::writePdf(canvas, pdf));
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());

    // Band totals 788,38 and 2.532,74; net 3.321,12; VAT 19 % 631,01; total 3.952,13.
    for (const char* expected : {"788,38", "2.532,74", "3.321,12 €", "Mwst 19% :", "631,01 €", "3.952,13 €", "595,24", "47,08"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(text.count(QChar(u'\f')), canvas.pageCount()) << "one form feed per page";
    EXPECT_GE(canvas.pageCount(), 2);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Seite:\\s+1 von %1").arg(canvas.pageCount()))));
    EXPECT_TRUE(text.contains(QStringLiteral("Halvex QZR, 3.99")));
    EXPECT_TRUE(text.contains(QStringLiteral("Logistikhalle Nord")));
}
