// The demo catalogue of the configurator: the invariants its rows must keep, and a walk over
// every option path of every series that must end in a light-band article.
#include "core/base/globals.h"
#include "core/bild.h"
#include "support/fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

// Every test of the suite reads one shared temporary data folder through the static `folder`. It
// is created once before the first test and deleted after the last. The tests shown send only
// SELECT queries to its database, but the picture test also sets and clears the global
// `DatenPfad`.
class DemoCatalogue : public ::testing::Test {
protected:
    // Runs once before the suite's first test. `db()`, `column()` and `scalar()` dereference
    // `folder` without a check, so they rely on this having run.
    static void SetUpTestSuite() { folder = new testsupport::TempDataFolder(true); }
    static void TearDownTestSuite()
    {
        // Runs once after the suite's last test. It deletes the folder that every test shared.
        delete folder;
        // Resetting to null means a second run of the suite starts from null and not from a
        // deleted object.
        folder = nullptr;
    }
    // The database belongs to the folder and lives until TearDownTestSuite. Its precondition is a
    // non-null `folder`.
    static platform::Database& db() { return *folder->db(); }
    // The first column of every row.
    static QStringList column(const QString& sql, const Params& params = {})
    {
        // The recordset is walked from its first row until eof, and field 0 of each row is
        // collected as text. A query with no rows gives an empty list, and the `?` markers are
        // bound from `params` in order.
        QStringList out;
        for (Recordset rs = db().openRecordset(sql, params); !rs.eof(); rs.moveNext())
            out << rs.field(0).toText();
        return out;
    }
    // This returns the query's single value as text. The tests compare COUNT(*) results against
    // the strings "0" and "1", so a count is checked as its decimal text.
    static QString scalar(const QString& sql, const Params& params = {}) { return db().scalar(sql, params).toText(); }
    static testsupport::TempDataFolder* folder;
};
// The pointer stays null outside the suite's lifetime.
testsupport::TempDataFolder* DemoCatalogue::folder = nullptr;

// Each row of TLichtbandFelder with FeldAktKZ -1 must have exactly one matching TArtikelFremd row
// for KDID 1 and variant 0. That row's AFName2 must be its four fields joined by '+'. The path
// walk at the end of this file finds articles by that same joined form.
TEST_F(DemoCatalogue, LightBandFieldsSpellTheMakersArticleName)
{
    // Column `n` counts the matches and column `name` reads AFName2. A scalar subquery over
    // several rows yields only one of them in SQLite, so only the check on `n` catches a
    // duplicate; with no match, `name` is NULL and `n` is 0.
    Recordset rs = db().openRecordset(
        QStringLiteral("SELECT f.ArtID, f.Feld1, f.Feld2, f.Feld3, f.Feld4, "
                       "(SELECT COUNT(*) FROM TArtikelFremd af WHERE af.ArtID=f.ArtID AND af.KDID=1 AND af.AFVariantNr=0 "
                       " AND af.AFAktKZ=-1) AS n, "
                       "(SELECT af.AFName2 FROM TArtikelFremd af WHERE af.ArtID=f.ArtID AND af.KDID=1 AND af.AFVariantNr=0 "
                       " AND af.AFAktKZ=-1) AS name FROM TLichtbandFelder f WHERE f.FeldAktKZ=-1"));
    // Without this check an empty table would pass, because the loop would never run.
    ASSERT_GT(rs.recordCount(), 0);
    for (; !rs.eof(); rs.moveNext()) {
        // Each failure inside the loop is tagged with the ArtID of its row.
        SCOPED_TRACE(rs.field(QStringLiteral("ArtID")).toText().toStdString());
        // Empty fields keep their separators. For fields "A", "B", "" and "" the result is
        // "A+B++".
        const QString joined =
            QStringList{rs.field(QStringLiteral("Feld1")).toText(), rs.field(QStringLiteral("Feld2")).toText(),
                        rs.field(QStringLiteral("Feld3")).toText(), rs.field(QStringLiteral("Feld4")).toText()}
                .join(QLatin1Char('+'));
        EXPECT_EQ(rs.field(QStringLiteral("n")).toText(), QStringLiteral("1"));
        EXPECT_EQ(rs.field(QStringLiteral("name")).toText(), joined);
        // The joined name may be at most 70 characters long.
        EXPECT_LE(joined.size(), 70);
    }
}

// For each stage, every text its option list can show must be at most 30 characters long. Each
// query must also return at least one text.
TEST_F(DemoCatalogue, ListTextsFitTheirItems)
{
    struct Case {
        const char* what;
        const char* sql; // every text shown in an option list of that stage
    };
    // Each case pairs a label, used in failure messages, with the query for that stage's texts.
    const Case cases[] = {
        {"data definitions", "SELECT TXTBez FROM ATDatenDefinitionen"},
        {"ballasts", "SELECT VGBez FROM TVorschaltgeraet WHERE VGAktKZ=-1"},
        {"rail colours", "SELECT AKurzB FROM TAuspraegung WHERE AKurzB IS NOT NULL"},
        {"suspensions", "SELECT af.AFName2 FROM TArtikelFremd af JOIN TArtikel a ON a.ArtID=af.ArtID WHERE a.TypID=2"},
        {"power feeds", "SELECT af.AFName2 FROM TArtikelFremd af JOIN TArtikel a ON a.ArtID=af.ArtID WHERE a.TypID=3"},
        {"text lists", "SELECT x.TXTBez FROM TText x JOIN TTextTypen t ON t.TXTTypId=x.TXTTyp "
                       "WHERE t.TXTTypBez LIKE 'Lichtband konfigurieren;*'"},
    };
    // SCOPED_TRACE names the stage, so a text that is too long is reported together with its list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList texts = column(QString::fromUtf8(c.sql));
        // An empty result fails. A query that selects nothing therefore cannot pass the length
        // check by default.
        EXPECT_FALSE(texts.isEmpty());
        for (const QString& t : texts)
            EXPECT_LE(t.size(), 30) << t.toStdString();
    }
    // A power feed's name is found whole: it has no blank. A suspension's first name is there
    // and holds no item separator.
    for (const QString& name :
         column(QStringLiteral("SELECT af.AFName2 FROM TArtikelFremd af JOIN TArtikel a ON a.ArtID=af.ArtID WHERE a.TypID=3")))
        EXPECT_FALSE(name.contains(QLatin1Char(' '))) << name.toStdString();
    // Type 2 articles with an AFName1 that is NULL or matches '*|*' are counted, and the count
    // must be 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TArtikelFremd af JOIN TArtikel a ON a.ArtID=af.ArtID "
                                    "WHERE a.TypID=2 AND (af.AFName1 IS NULL OR af.AFName1 LIKE '*|*')")),
              QStringLiteral("0"));
}

// Each active TStueckliste row must find exactly one definition of its top article's series with
// the same SLLfdNr and the same SLFunktion1. The series' grid must then hold one 'Y' row for that
// line, named by the definition's SLDKBez.
TEST_F(DemoCatalogue, PartsListRowsHaveOneDefinitionAndAGridRow)
{
    // SLFunktion1, SLFunktion2 and SLFormelErgebnis may each be at most 5 characters long.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TStueckliste WHERE LENGTH(SLFunktion1)>5 "
                                    "OR LENGTH(SLFunktion2)>5 OR LENGTH(SLFormelErgebnis)>5")),
              QStringLiteral("0"));
    Recordset rs = db().openRecordset(QStringLiteral("SELECT s.SLID, s.SLLfdNr, s.SLFunktion1, a.LSID FROM TStueckliste s "
                                                     "JOIN TArtikel a ON a.ArtID=s.SLArtID_Top WHERE s.SLAktKZ=-1"));
    // This exact count fixes the demo data. Adding or removing an active parts-list row, or one
    // whose top article is missing, changes it.
    ASSERT_EQ(rs.recordCount(), 75);
    for (; !rs.eof(); rs.moveNext()) {
        SCOPED_TRACE(("SLID " + rs.field(QStringLiteral("SLID")).toText()).toStdString());
        // The line number is kept as a Value and is bound the same way in both lookups below.
        const Value line = rs.field(QStringLiteral("SLLfdNr"));
        Recordset def = db().openRecordset(
            QStringLiteral("SELECT GName, GID, SLDKBez, SLFunktion1 FROM ATStuecklistenDefinitionen WHERE LSID=? AND SLLfdNr=?"),
            {rs.field(QStringLiteral("LSID")), line});
        // The test stops on zero or duplicate definitions, because the checks that follow read
        // fields of `def`.
        ASSERT_EQ(def.recordCount(), 1);
        EXPECT_EQ(def.field(QStringLiteral("SLFunktion1")).toText(), rs.field(QStringLiteral("SLFunktion1")).toText());
        // The series' grid has a row for the line, headed by the definition's row name.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ATGridInhalt g JOIN TMaskenFelder f ON f.MFID=g.MFID "
                                        "WHERE g.GID=? AND g.GIRichtung='Y' AND g.SLLfdNr=? AND f.MFBez=?"),
                         {def.field(QStringLiteral("GID")), line, def.field(QStringLiteral("SLDKBez"))}),
                  QStringLiteral("1"));
    }
}

// Every value a band can produce must appear exactly once among the TAuspraegung rows with AAktKZ
// -1. The comparison is case-sensitive. A TWattage row with WatWatt 58 is looked up as "58 W".
TEST_F(DemoCatalogue, EveryValueABandCanProduceIsACharacteristicValue)
{
    // The UNION removes duplicates across all sources, so each value is looked up only once. The
    // literal values join the rows read from the tables.
    const QStringList values =
        column(QStringLiteral("SELECT LSKurzBez FROM TLeuchtenserie WHERE LSAktKZ=-1 "
                              "UNION SELECT WatWatt || ' W' FROM TWattage UNION SELECT WatLMP FROM TWattage "
                              "UNION SELECT VGAuspraegBez FROM TVorschaltgeraet "
                              "UNION SELECT TXTUmsetzung FROM TText x JOIN TTextTypen t ON t.TXTTypId=x.TXTTyp "
                              "  WHERE t.TXTTypBez LIKE '*EnddeckelFarbListBox' "
                              "UNION SELECT 'SI' UNION SELECT 'NSI' UNION SELECT 'STG' UNION SELECT 'BLE1500'"));
    for (const QString& v : values) {
        // The forbidden combination and the ballast list compare ballasts by name, not by value.
        if (v == QStringLiteral("EVG") || v == QStringLiteral("EVGD"))
            continue;
        // COLLATE BINARY makes the comparison exact. "silber" and "Silber" therefore count as
        // different values.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAuspraegung WHERE ABez=? COLLATE BINARY AND AAktKZ=-1"),
                         {Value(v)}),
                  QStringLiteral("1"))
            << v.toStdString();
    }
    // No ABez may be longer than 20 characters. This covers every row, not only active ones.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAuspraegung WHERE LENGTH(ABez)>20")), QStringLiteral("0"));
    // No ABez may appear twice anywhere in the table, whatever its AAktKZ.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT ABez FROM TAuspraegung GROUP BY ABez HAVING COUNT(*)>1)")),
              QStringLiteral("0"));
}

// Wattage entries carry their TWattage row in DDKurzBez. Protection entries carry an SAID, and
// their list text must equal that class's SABez.
TEST_F(DemoCatalogue, WattageAndProtectionEntriesMatchTheirTables)
{
    for (Recordset rs =
             db().openRecordset(QStringLiteral("SELECT * FROM ATDatenDefinitionen WHERE DDTypBez LIKE 'Wattage *'"));
         !rs.eof(); rs.moveNext()) {
        // The three parts are read as WatID, WatLMP and WatWatt. Together with TXTBez as WatBez,
        // they must name exactly one TWattage row.
        const QStringList parts = rs.field(QStringLiteral("DDKurzBez")).toText().split(QLatin1Char('|'));
        // An entry with another part count stops the test, because `parts[2]` is read next.
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TWattage WHERE WatID=? AND WatLMP=? AND WatWatt=? "
                                        "AND WatBez=?"),
                         {Value(parts[0].toInt()), Value(parts[1]), Value(parts[2]), rs.field(QStringLiteral("TXTBez"))}),
                  QStringLiteral("1"))
            << rs.field(QStringLiteral("DDKurzBez")).toText().toStdString();
    }
    for (Recordset rs =
             db().openRecordset(QStringLiteral("SELECT * FROM ATDatenDefinitionen WHERE DDTypBez LIKE 'Schutzarten *'"));
         !rs.eof(); rs.moveNext()) {
        // The DDKurzBez text is turned into an integer SAID. The active class with that SAID must
        // have the entry's TXTBez as its SABez.
        EXPECT_EQ(scalar(QStringLiteral("SELECT SABez FROM TSchutzarten WHERE SAID=? AND SAAktKZ=-1"),
                         {Value(rs.field(QStringLiteral("DDKurzBez")).toText().toInt())}),
                  rs.field(QStringLiteral("TXTBez")).toText());
    }
    // A light-band article's list title names a protection class of its own list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TArtikel a JOIN TSchutzartenListenTitel t ON t.SALTID=a.SALTID "
                                    "WHERE a.TypID=1 AND NOT EXISTS (SELECT 1 FROM TSchutzartenListen l JOIN TSchutzarten s "
                                    "ON s.SAID=l.SAID WHERE l.SALID=t.SALID AND s.SABez=t.SALTBez)")),
              QStringLiteral("0"));
}

// Only one active price may exist per ArtID, KDID, PAID and PWID. The second query groups each
// matrix row number into a signature "AMSNr=AID,…". Rows of one matrix with an equal signature may
// then give at most one distinct AMWWert, and a missing result counts as ''.
TEST_F(DemoCatalogue, PricesAndMatrixResultsAreUnambiguous)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM TPreis WHERE PRSAktKZ=-1 "
                                    "GROUP BY ArtID, KDID, PAID, PWID HAVING COUNT(*)>1)")),
              QStringLiteral("0"));
    // Rows of one matrix with the same cells give the same article.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT k.AMKID, r.cells FROM "
                                    " (SELECT s.AMKID, w.AMSWZNr, GROUP_CONCAT(s.AMSNr || '=' || w.AID) AS cells "
                                    "  FROM TAuswahlMatrixSpaltenWert w JOIN TAuswahlMatrixSpalten s ON s.AMSID=w.AMSID "
                                    "  GROUP BY s.AMKID, w.AMSWZNr) r JOIN TAuswahlMatrixKopf k ON k.AMKID=r.AMKID "
                                    " LEFT JOIN TAuswahlMatrixWert v ON v.AMKID=r.AMKID AND v.AMWZNr=r.AMSWZNr "
                                    " GROUP BY k.AMKID, r.cells HAVING COUNT(DISTINCT COALESCE(v.AMWWert, '')) > 1)")),
              QStringLiteral("0"));
}

// Each series' rows must come as one run, and there must be exactly three series. The grid rows
// must come in runs per mask and GID, with rising GILfdNr inside each run.
TEST_F(DemoCatalogue, ViewsDeliverTheOrderTheirReadersNeed)
{
    // The rows of one series come together; the grid rows come grouped by mask and layout in
    // display order.
    QStringList seen;
    // `last` holds the previous name, so a repeat inside a run is skipped. A name met again after
    // another name fails: for A, A, B, A the second A is reported.
    QString last;
    for (const QString& s : column(QStringLiteral("SELECT LSBez FROM ATStuecklistenDefinitionen"))) {
        if (s == last)
            continue;
        EXPECT_FALSE(seen.contains(s)) << s.toStdString();
        seen << s;
        last = s;
    }
    // `seen` holds each series once, so this counts the distinct series in the view.
    EXPECT_EQ(seen.size(), 3);
    QString lastGroup;
    int lastLfd = 0;
    QSet<QString> groups;
    // The name ATGridInhalt alone is passed as the source, so its rows come in the view's own
    // order.
    for (Recordset rs = db().openRecordset(QStringLiteral("ATGridInhalt")); !rs.eof(); rs.moveNext()) {
        const QString group =
            rs.field(QStringLiteral("MaskBez")).toText() + QLatin1Char('/') + rs.field(QStringLiteral("GID")).toText();
        // A missing GILfdNr reads as 0.
        const int lfd = rs.field(QStringLiteral("GILfdNr")).toInteger().value_or(0);
        // A new group must not have been seen before. Within a group each GILfdNr must be greater
        // than the one before it, so 1, 2, 2 fails at the second 2.
        if (group != lastGroup) {
            EXPECT_FALSE(groups.contains(group)) << group.toStdString();
            groups.insert(group);
            lastGroup = group;
        } else {
            EXPECT_GT(lfd, lastLfd);
        }
        // This is updated on every row, so the first row of a group sets the base for the next
        // comparison.
        lastLfd = lfd;
    }
    // In ATMaskenFeldInhalt_Mod2, every row of mask 6 must have its data, size and all seven font
    // columns filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ATMaskenFeldInhalt_Mod2 WHERE MaskID=6 AND (MIFeldData IS NULL OR "
                                    "MIFeldGroesse IS NULL OR MIFeldFontCharset IS NULL OR MIFeldFontColor IS NULL OR "
                                    "MIFeldFontHeight IS NULL OR MIFeldFontName IS NULL OR MIFeldFontPitch IS NULL OR "
                                    "MIFeldFontSize IS NULL OR MIFeldFontStyle IS NULL)")),
              QStringLiteral("0"));
}

// Every language offers every text that any language has: each mask field and grid column with a
// caption, each line of a text type, each data-definition entry. A row missing in one language
// leaves its caption, heading or list item empty there.
TEST_F(DemoCatalogue, EveryLanguageHasEveryLanguageBoundText)
{
    // At least two active languages are needed for a gap between languages to be possible.
    ASSERT_GE(column(QStringLiteral("SELECT SPID FROM TSprachen WHERE SPAktKZ=-1")).size(), 2);
    // Each query lists the gaps of one kind of text. The cross join with every active language
    // finds each key that is missing in that language. A text that is blank after TRIM counts as
    // missing.
    struct Case {
        const char* what;
        const char* sql; // "key in language" for every key that has a text in some language but not in this one
    };
    const Case cases[] = {
        {"mask fields", "SELECT m.MaskBez || ' / ' || f.MFBez || ' in ' || s.SPBez FROM TMaskenFelder f "
                        "JOIN TMasken m ON m.MaskID=f.MaskID CROSS JOIN TSprachen s "
                        "WHERE s.SPAktKZ=-1 AND f.MFAktKZ=-1 AND m.MaskAktKZ=-1 "
                        "AND EXISTS (SELECT 1 FROM TMaskenFeldInhalt i WHERE i.MFID=f.MFID AND i.MIAktKZ=-1) "
                        "AND NOT EXISTS (SELECT 1 FROM TMaskenFeldInhalt i WHERE i.MFID=f.MFID AND i.SPID=s.SPID "
                        "AND i.MIAktKZ=-1 AND TRIM(COALESCE(i.MIFeldData, ''))<>'')"},
        {"grid columns and rows",
         "SELECT g.GName || ' / ' || g.GILfdNr || ' in ' || s.SPBez FROM (SELECT t.GName, i.GILfdNr, i.MFID "
         "FROM TGridInhalt i JOIN TGrid t ON t.GID=i.GID WHERE i.GIAktKZ=-1 AND t.GAktKZ=-1) g "
         "CROSS JOIN TSprachen s WHERE s.SPAktKZ=-1 AND NOT EXISTS (SELECT 1 FROM TMaskenFeldInhalt i "
         "WHERE i.MFID=g.MFID AND i.SPID=s.SPID AND i.MIAktKZ=-1 AND TRIM(COALESCE(i.MIFeldData, ''))<>'')"},
        {"text lines", "SELECT DISTINCT t.TXTTypBez || ' / ' || x.TXTLfdNr || ' in ' || s.SPBez FROM TText x "
                       "JOIN TTextTypen t ON t.TXTTypId=x.TXTTyp CROSS JOIN TSprachen s "
                       "WHERE s.SPAktKZ=-1 AND x.TXTAktKZ=-1 AND t.TXTTypAktKZ=-1 AND NOT EXISTS (SELECT 1 FROM TText y "
                       "WHERE y.TXTTyp=x.TXTTyp AND y.TXTLfdNr=x.TXTLfdNr AND y.TXTSprache=s.SPID AND y.TXTAktKZ=-1 "
                       "AND TRIM(COALESCE(y.TXTBez, ''))<>'')"},
        {"data definitions", "SELECT DISTINCT t.DDTypBez || ' / ' || d.DDLfdNr || ' in ' || s.SPBez FROM TDatenDefinition d "
                             "JOIN TDatenDefinitionTypen t ON t.DDTypID=d.DDTypID CROSS JOIN TSprachen s "
                             "WHERE s.SPAktKZ=-1 AND d.DDAktKZ=-1 AND t.DDTypAktKZ=-1 "
                             "AND EXISTS (SELECT 1 FROM TDatenDefinitionText x WHERE x.DDID=d.DDID AND x.DDTXTAktKZ=-1) "
                             "AND NOT EXISTS (SELECT 1 FROM TDatenDefinitionText x WHERE x.DDID=d.DDID AND x.SPID=s.SPID "
                             "AND x.DDTXTAktKZ=-1 AND TRIM(COALESCE(x.DDTXTBez, ''))<>'')"},
    };
    // The gaps are joined with newlines and compared to "". A failure then prints every missing
    // "key in language" at once, not only the first.
    for (const Case& c : cases)
        EXPECT_EQ(column(QString::fromUtf8(c.sql)).join(u'\n').toStdString(), "") << c.what;
}

// Every picture row names a file the data tool drew, the placeholder "KEIN" included; the
// picture reader loads each without a warning.
TEST_F(DemoCatalogue, ThePicturesItNamesAreInTheDataFolder)
{
    // Exactly one row may be named KEIN, and its file name and picture type must be the ones
    // given.
    EXPECT_EQ(column(QStringLiteral("SELECT BildName || ' ' || BABez FROM TBilder b JOIN TBildart a ON a.BAID=b.BAID "
                                    "WHERE BildBez='KEIN'")),
              QStringList{QStringLiteral("..\\BMP\\kein.jpg JPEG")});
    // A capture-less lambda is needed, because qInstallMessageHandler takes a plain function
    // pointer. The list must therefore be static.
    static QStringList warnings;
    // The static list outlives a single run, so it is emptied in case the test is repeated in the
    // same process.
    warnings.clear();
    // The previous handler is kept so it can be put back once the pictures have been read.
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    // The data folder's path is set for the picture reads below and cleared again after them.
    DatenPfad = folder->path();
    QImage placeholder;
    Lese_Bild_DAO(db(), QStringLiteral("KEIN"), QString(), placeholder);
    // The placeholder must load, because the other pictures are compared against it.
    EXPECT_FALSE(placeholder.isNull());
    const QStringList names =
        column(QStringLiteral("SELECT BildBez FROM TBilder WHERE BildAktKZ=-1 AND BildBez<>'KEIN' ORDER BY BildID"));
    // Five active pictures besides KEIN are expected, read in BildID order.
    EXPECT_EQ(names.size(), 5);
    for (const QString& name : names) {
        QImage image;
        Lese_Bild_DAO(db(), name, QString(), image);
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        // A picture that is equal to the placeholder counts as a failure, even when it loads.
        EXPECT_NE(image, placeholder) << name.toStdString() << ": its own picture, not the placeholder";
    }
    DatenPfad.clear();
    // Between installing and restoring the handler there are only EXPECTs. None of them returns,
    // so the handler and `DatenPfad` are always put back.
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// Every option path, choosing each offered item in turn, ends in a light-band article of the
// series. The lists are read the way the stages read them.
TEST_F(DemoCatalogue, EveryOptionPathEndsInALightBandArticle)
{
    const auto definitions = [](const QString& type) {
        std::vector<std::pair<QString, QString>> out; // (text, short text|typ-lfd)
        for (Recordset rs = db().openRecordset(
                 QStringLiteral("SELECT * FROM ATDatenDefinitionen WHERE DDTypBez=? AND SPID=1 ORDER BY DDTypID, DDLfdNr"),
                 {Value(type)});
             !rs.eof(); rs.moveNext())
            out.emplace_back(rs.field(QStringLiteral("TXTBez")).toText(),
                             rs.field(QStringLiteral("DDKurzBez")).toText() + QLatin1Char('|')
                                 + rs.field(QStringLiteral("DDTypID")).toText() + QLatin1Char('-')
                                 + rs.field(QStringLiteral("DDLfdNr")).toText());
        return out;
    };
    // This is the shared tail of the queries for a series' light-band articles. It keeps only
    // articles that match the series, the protection class and the wattage.
    const QString articleOfSeries = QStringLiteral(
        "FROM TArtikel a JOIN TLeuchtenserieKombPos kp ON kp.LSKKID=a.LSKKID AND kp.LSID=:ls AND kp.LSKPAktKZ=-1 "
        "JOIN TSchutzartenListenTitel t ON t.SALTID=a.SALTID AND t.SALTAktKZ=-1 "
        "JOIN TSchutzartenListen l ON l.SALID=t.SALID AND l.SAID=:sa AND l.SALAktKZ=-1 "
        "WHERE a.TypID=1 AND a.ArtAktKZ=-1 AND a.WatID=:wat");
    // The placeholders are replaced by plain integers. No quoting is needed, and none of the three
    // names is a prefix of another.
    const auto withKeys = [](QString sql, int ls, int sa, int wat) {
        return sql.replace(QStringLiteral(":ls"), QString::number(ls))
            .replace(QStringLiteral(":sa"), QString::number(sa))
            .replace(QStringLiteral(":wat"), QString::number(wat));
    };
    // An empty item is put first, so "nothing chosen" is walked as one of the choices.
    const auto plusNone = [](const QStringList& items) { return QStringList{QString()} + items; };

    // Counts every full path checked, so the final total also catches paths that were skipped.
    int paths = 0;
    for (Recordset series = db().openRecordset(QStringLiteral("SELECT * FROM TLeuchtenserie WHERE LSAktKZ=-1"));
         !series.eof(); series.moveNext()) {
        // A missing LSID reads as 0.
        const int ls = series.field(QStringLiteral("LSID")).toInteger().value_or(0);
        const QString name = series.field(QStringLiteral("LSBez")).toText();
        const QString kurz = series.field(QStringLiteral("LSKurzBez")).toText();
        SCOPED_TRACE(name.toStdString());
        // Stages that do not narrow the article still offer something.
        EXPECT_GT(column(QStringLiteral("SELECT af.AFName2 FROM TArtikelFremd af JOIN TArtikel a ON a.ArtID=af.ArtID "
                                        "JOIN TLeuchtenserieKombPos kp ON kp.LSKKID=a.LSKKID AND kp.LSID=? "
                                        "WHERE a.TypID=2 AND af.KDID=1"),
                         {Value(ls)})
                      .size(),
                  0);
        // The end-cap colour list is found by a text type built from the series' LSBez.
        EXPECT_GT(column(QStringLiteral("SELECT x.TXTBez FROM TText x JOIN TTextTypen t ON t.TXTTypId=x.TXTTyp "
                                        "WHERE t.TXTTypBez=?"),
                         {Value(QStringLiteral("Lichtband konfigurieren; %1; EnddeckelFarbListBox").arg(name))})
                      .size(),
                  0);
        // Blanks become hyphens, so a series "A B" reads the type "A-B Farbe Tragschiene". Exactly
        // one such entry must exist, and the first section of its DDKurzBez names the matrix as
        // AMKBez.
        const QString railType =
            QString(name).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(" Farbe Tragschiene");
        const auto rail = definitions(railType);
        ASSERT_EQ(rail.size(), 1u) << railType.toStdString();
        const QString railMatrix = rail.front().second.section(QLatin1Char('|'), 0, 0);

        // The wiring type uses the series' short name. Each later stage adds the previous choice's
        // key to its own type name.
        const auto wirings = definitions(QStringLiteral("Verdrahtung ") + kurz);
        ASSERT_FALSE(wirings.empty());
        for (const auto& [wText, wKeyPart] : wirings) {
            // The wiring's "typ-lfd" key goes into the protection type "Schutzarten kurz|key".
            const QString wKey = wKeyPart.section(QLatin1Char('|'), -1);
            const auto protections = definitions(QStringLiteral("Schutzarten %1|%2").arg(kurz, wKey));
            ASSERT_FALSE(protections.empty()) << wText.toStdString();
            for (const auto& [sText, sKeyPart] : protections) {
                // The first section of the protection entry is its SAID. It is used in the article
                // query as `:sa`.
                const int sa = sKeyPart.section(QLatin1Char('|'), 0, 0).toInt();
                const QString sKey = sKeyPart.section(QLatin1Char('|'), -1);
                const auto wattages = definitions(QStringLiteral("Wattage %1|%2|%3").arg(kurz, wKey, sKey));
                ASSERT_FALSE(wattages.empty()) << (wText + " " + sText).toStdString();
                for (const auto& [watText, watKeyPart] : wattages) {
                    // The parts are WatID, WatLMP, WatWatt and then the appended "typ-lfd".
                    const QStringList wat = watKeyPart.split(QLatin1Char('|'));
                    const int watId = wat[0].toInt();
                    // The matrix check needs one row of the rail matrix whose columns 1, 2 and 3
                    // hold the short name, the wattage as "NN W" and WatLMP, all with the same row
                    // number.
                    const QString trace = wText + " / " + sText + " / " + watText;
                    // The rail colours of the matrix for this series and wattage.
                    EXPECT_GT(scalar(QStringLiteral(
                                         "SELECT COUNT(*) FROM TAuswahlMatrixKopf k "
                                         "JOIN TAuswahlMatrixSpalten c1 ON c1.AMKID=k.AMKID AND c1.MID=1 "
                                         "JOIN TAuswahlMatrixSpaltenWert v1 ON v1.AMSID=c1.AMSID "
                                         "JOIN TAuspraegung a1 ON a1.AID=v1.AID AND a1.ABez=? "
                                         "JOIN TAuswahlMatrixSpalten c2 ON c2.AMKID=k.AMKID AND c2.MID=2 "
                                         "JOIN TAuswahlMatrixSpaltenWert v2 ON v2.AMSID=c2.AMSID AND v2.AMSWZNr=v1.AMSWZNr "
                                         "JOIN TAuspraegung a2 ON a2.AID=v2.AID AND a2.ABez=? "
                                         "JOIN TAuswahlMatrixSpalten c3 ON c3.AMKID=k.AMKID AND c3.MID=3 "
                                         "JOIN TAuswahlMatrixSpaltenWert v3 ON v3.AMSID=c3.AMSID AND v3.AMSWZNr=v1.AMSWZNr "
                                         "JOIN TAuspraegung a3 ON a3.AID=v3.AID AND a3.ABez=? WHERE k.AMKBez=?"),
                                     {Value(kurz), Value(wat[2] + QStringLiteral(" W")), Value(wat[1]), Value(railMatrix)})
                                  .toInt(),
                              0)
                        << trace.toStdString();
                    // These are the distinct ballasts of the matching articles. Ballasts that a
                    // single-condition TAusprNichtErlaubt row forbids for this wiring text are
                    // dropped. Wiring and ballast are compared by trimmed names.
                    const QStringList ballasts =
                        column(withKeys(QStringLiteral("SELECT DISTINCT a.VGID ") + articleOfSeries
                                            + QStringLiteral(
                                                " AND NOT EXISTS (SELECT 1 FROM TAusprNichtErlaubt n JOIN TVorschaltgeraet v "
                                                "ON v.VGID=a.VGID WHERE n.ANEAktKZ=-1 AND n.ANEMB2 IS NULL AND n.ANEMB1="
                                                "(SELECT MID FROM TMerkmal WHERE MBez='VERDR') AND TRIM(n.ANEAB1)=? AND "
                                                "n.ANEME1=(SELECT MID FROM TMerkmal WHERE MBez='VORG') AND "
                                                "TRIM(n.ANEAE1)=TRIM(v.VGBez))"),
                                        ls, sa, watId),
                               {Value(wText)});
                    // A wattage that leaves no ballast stops the test, naming the path so far.
                    ASSERT_FALSE(ballasts.isEmpty()) << trace.toStdString();
                    // Each ballast VGID comes back as text and is bound as an integer.
                    for (const QString& vg : ballasts) {
                        // The trays are the Feld1 values of the matching articles with this
                        // ballast.
                        const QStringList trays =
                            column(withKeys(QStringLiteral("SELECT DISTINCT f.Feld1 FROM TLichtbandFelder f WHERE f.FeldAktKZ=-1 AND "
                                                           "f.ArtID IN (SELECT a.ArtID ")
                                                + articleOfSeries + QStringLiteral(" AND a.VGID=?)"),
                                            ls, sa, watId),
                                   {Value(vg.toInt())});
                        ASSERT_FALSE(trays.isEmpty()) << trace.toStdString();
                        for (const QString& tray : trays) {
                            // Reflectors are narrowed only by the tray, not by the series. Their
                            // rows must have a non-empty Feld2.
                            const QStringList reflectors = plusNone(column(
                                QStringLiteral(
                                    "SELECT DISTINCT Feld2 FROM TLichtbandFelder WHERE Feld1=? AND Feld2<>'' AND FeldAktKZ=-1"),
                                {Value(tray)}));
                            for (const QString& r : reflectors) {
                                // COALESCE makes the empty "none" choice match a NULL Feld2. The
                                // list title must equal the chosen protection text.
                                const QStringList inners = plusNone(
                                    column(QStringLiteral(
                                               "SELECT DISTINCT f.Feld3 FROM TLichtbandFelder f JOIN TArtikel a ON a.ArtID=f.ArtID "
                                               "AND a.ArtAktKZ=-1 JOIN TSchutzartenListenTitel t ON t.SALTID=a.SALTID AND "
                                               "t.SALTAktKZ=-1 WHERE f.Feld1=? AND COALESCE(f.Feld2,'')=? AND t.SALTBez=? AND "
                                               "f.Feld3<>'' AND f.FeldAktKZ=-1"),
                                           {Value(tray), Value(r), Value(sText)}));
                                for (const QString& i : inners) {
                                    // The inner choice is bound twice. When it is empty, `?=''`
                                    // holds, so Feld3 is not narrowed.
                                    const QStringList louvres = plusNone(
                                        column(QStringLiteral(
                                                   "SELECT DISTINCT Feld4 FROM TLichtbandFelder WHERE Feld1=? AND COALESCE(Feld2,'')=? "
                                                   "AND (?='' OR Feld3=?) AND Feld4<>'' AND FeldAktKZ=-1"),
                                               {Value(tray), Value(r), Value(i), Value(i)}));
                                    for (const QString& l : louvres) {
                                        // The path is built the way the first test joins the
                                        // fields. Tray "T", no reflector, no inner and louvre "L"
                                        // give "T+++L".
                                        const QString path = QStringList{tray, r, i, l}.join(QLatin1Char('+'));
                                        EXPECT_EQ(scalar(QStringLiteral(
                                                             "SELECT COUNT(*) FROM TArtikelFremd af JOIN TArtikel a ON "
                                                             "a.ArtID=af.ArtID AND a.TypID=1 AND a.ArtAktKZ=-1 JOIN "
                                                             "TLeuchtenserieKombPos kp ON kp.LSKKID=a.LSKKID AND kp.LSID=? "
                                                             "WHERE af.AFName2=? AND af.KDID=1 AND af.AFVariantNr=0 AND "
                                                             "af.AFAktKZ=-1"),
                                                         {Value(ls), Value(path)}),
                                                  QStringLiteral("1"))
                                            << (trace + " / " + path).toStdString();
                                        // The eight counts in the final check add up to 21 paths.
                                        ++paths;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // 1500: 3x1,5 IP20 1x58 (GT: 5, NL: 1) + 2x58 + IP54 + 5x1,5 (EVG: 6, dimmbar 1) + 2x58 + IP54;
    // PRUX: 2; T26: 2.
    EXPECT_EQ(paths, 6 + 1 + 1 + 7 + 1 + 1 + 2 + 2);
}

} // namespace
