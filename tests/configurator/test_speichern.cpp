// Saving the bands and their lines: inserts with their keys read back, compare and set with
// change stamps, the sweep of line rows, one transaction with memory restored on failure, the
// required edits, the manual-input question, the leaving question and starting a band again.
#include "konfigurator_fixture.h"

#include "core/meldungen.h"

#include <QStringList>

using platform::Value;
using testsupport::KonfiguratorFixture;

namespace {

class Speichern : public KonfiguratorFixture {
protected:
    Speichern()
    {
        core::setMessageWindowFactory([this](std::shared_ptr<core::MessageWindow> w) {
            messages << w->request().meldung;
            if (duringMessage)
                duringMessage();
            w->setAnswer(weiter);
            w->closed();
        });
    }
    ~Speichern() override { core::setMessageWindowFactory({}); }

    // Every row of a table with its columns, in key order; the stamp times left out (they tell
    // the clock, not the save).
    QStringList rows(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        QStringList out;
        platform::Recordset rs = DBK->openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY 1").arg(table, where));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const Value v = rs.field(i);
                cells << rs.fieldName(i) + QLatin1Char('=') + (v.isNull() ? QStringLiteral("<Null>") : v.toText());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList everything()
    {
        return rows(QStringLiteral("TProjektLichtband")) + rows(QStringLiteral("TProjektLichtbandStuecklisten"))
               + rows(QStringLiteral("sqlite_sequence"));
    }
    Value cell(const QString& sql, const platform::Params& params = {}) { return DBK->scalar(sql, params); }

    // The new band of project 3 with its edits filled and two of its lines in use.
    void newBandInUse()
    {
        create(3);
        k->chain.AnzEinheitenEdit.text = QStringLiteral("3");
        k->chain.AnzLBEdit.text = QStringLiteral("1");
        TProjektLichtbandSet& b = *ActPLB;
        b.VVDBez = QStringLiteral("5x1,5  ");
        b.VSAIDStr = QStringLiteral(" 1 ");
        b.VEinheiten = 3;
        b.VMaxLBLaenge = 1.23;
        b.VModified = true;
        use(1, "1500-158-GT-RIR", 3);
        use(2, "TS1500-SI", 3);
    }
    TProjektLichtbandStuecklistenSet& line(int row)
    {
        for (auto* l = ActPLB->FirstPLBSL; l; l = l->Nach) {
            if (l->VZeilenNr == row)
                return *l;
        }
        throw std::runtime_error("no line");
    }
    void use(int row, const char* artNr, double quantity)
    {
        auto& l = line(row);
        l.VUsed = true;
        l.VArtNr = QString::fromUtf8(artNr);
        l.VMengePosition = quantity;
        l.VVKPreis = platform::Currency::fromRaw(198415);
    }

    QStringList messages;
    bool weiter = true;
    std::function<void()> duringMessage;
};

TEST_F(Speichern, FirstSaveInsertsBandAndLinesAndReadsTheKeysBack)
{
    newBandInUse();
    ASSERT_TRUE(k->Speichere_Lichtbaender());

    const TProjektLichtbandSet& b = *ActPLB;
    ASSERT_NE(b.VPLBID, 0);
    EXPECT_EQ(b.VPLBIDStr, QString::number(b.VPLBID));
    EXPECT_FALSE(b.VModified);
    platform::Recordset rs = DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtband WHERE PLBID=?"), {b.VPLBID});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("PID")).toInteger(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("PLBNr")).toInteger(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("PLBLBSerie")).toText(), QStringLiteral("VOMAR 1500"));
    EXPECT_EQ(rs.field(QStringLiteral("PLBVDBez")).toText(), QStringLiteral("5x1,5")); // right-trimmed
    EXPECT_EQ(rs.field(QStringLiteral("PLBSAIDStr")).toText(), QStringLiteral("1")); // key texts: both ends
    EXPECT_TRUE(rs.field(QStringLiteral("PLBRefStr")).isNull()); // empty text: Null
    EXPECT_EQ(rs.field(QStringLiteral("PLBAbschlag")).toInteger(), -1);
    EXPECT_EQ(rs.field(QStringLiteral("PLBMaxLBLaenge")).toDouble(), 1.23);
    EXPECT_EQ(rs.field(QStringLiteral("PLBErfDatum")).toText(), core::stampNow().date);
    EXPECT_EQ(rs.field(QStringLiteral("PLBErfUser")).toInteger(), BenutzerSet.rliBEID);
    EXPECT_TRUE(rs.field(QStringLiteral("PLBAendDatum")).isNull());
    EXPECT_TRUE(rs.field(QStringLiteral("PLBAendZeit")).isNull());
    EXPECT_TRUE(rs.field(QStringLiteral("PLBAendUser")).isNull());
    EXPECT_EQ(rs.field(QStringLiteral("PLBAktKZ")).toInteger(), -1);

    // Only the lines in use, each with its key in memory.
    platform::Recordset lines =
        DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBID=? ORDER BY PLBSLZeilenNr"),
                           {b.VPLBID});
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.field(QStringLiteral("PLBSLID")).toInteger(), line(1).VPLBSLID);
    EXPECT_EQ(line(1).VPLBSLIDStr, QString::number(line(1).VPLBSLID));
    EXPECT_EQ(lines.field(QStringLiteral("PLBSLArtNr")).toText(), QStringLiteral("1500-158-GT-RIR"));
    EXPECT_EQ(lines.field(QStringLiteral("PLBSLVKPreis")).toCurrency(), platform::Currency::fromRaw(198415));
    EXPECT_EQ(lines.field(QStringLiteral("PLBSLAktKZ")).toInteger(), -1);
    EXPECT_TRUE(lines.field(QStringLiteral("PLBSLAendDatum")).isNull());
    lines.moveNext();
    EXPECT_EQ(lines.field(QStringLiteral("PLBSLID")).toInteger(), line(2).VPLBSLID);
    EXPECT_GT(line(2).VPLBSLID, line(1).VPLBSLID);
    EXPECT_EQ(line(3).VPLBSLID, 0);

    // Read back, the band has the values it was saved with.
    deleteAllBands();
    k->Lese_Lichtbaender();
    ASSERT_NE(ActPLB, nullptr);
    EXPECT_EQ(ActPLB->VVDBez, QStringLiteral("5x1,5"));
    EXPECT_EQ(line(2).VArtNr, QStringLiteral("TS1500-SI"));
    EXPECT_TRUE(line(2).VUsed);
    EXPECT_FALSE(line(3).VUsed);
}

TEST_F(Speichern, AnUnchangedSaveWritesNothing)
{
    newBandInUse();
    ASSERT_TRUE(k->saveBands());
    const QStringList before = everything();
    ActPLB->VModified = true;
    ASSERT_TRUE(k->saveBands());
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(ActPLB->VModified);
}

TEST_F(Speichern, ChangesAreStampedAndAnEmptiedTextBecomesNull)
{
    newBandInUse();
    ASSERT_TRUE(k->saveBands());
    const int key = ActPLB->VPLBID;
    const QString where = QStringLiteral("PLBID=%1").arg(key);
    ActPLB->VVDBez.clear();
    line(2).VMengePosition = 4;
    ASSERT_TRUE(k->saveBands());
    EXPECT_EQ(ActPLB->VPLBID, key);
    EXPECT_TRUE(cell(QStringLiteral("SELECT PLBVDBez FROM TProjektLichtband WHERE ") + where).isNull());
    EXPECT_EQ(cell(QStringLiteral("SELECT PLBAendDatum FROM TProjektLichtband WHERE ") + where).toText(),
              core::stampNow().date);
    EXPECT_EQ(cell(QStringLiteral("SELECT PLBAendUser FROM TProjektLichtband WHERE ") + where).toInteger(),
              BenutzerSet.rliBEID);
    EXPECT_EQ(cell(QStringLiteral("SELECT PLBSLMengePosition FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"),
                   {line(2).VPLBSLID})
                  .toDouble(),
              4.0);
    EXPECT_FALSE(
        cell(QStringLiteral("SELECT PLBSLAendDatum FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"), {line(2).VPLBSLID})
            .isNull());
    // The unchanged line has no change stamp.
    EXPECT_TRUE(
        cell(QStringLiteral("SELECT PLBSLAendDatum FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"), {line(1).VPLBSLID})
            .isNull());
}

TEST_F(Speichern, StoredValuesAreComparedByTheirKind)
{
    newBandInUse();
    ASSERT_TRUE(k->saveBands());
    const QString where = QStringLiteral(" FROM TProjektLichtband WHERE PLBID=%1").arg(ActPLB->VPLBID);
    // Null in a number column, a stored text with trailing blanks, the active flag cleared: each
    // is written again with a stamp.
    const struct {
        const char* change;
        const char* column;
        const char* expected;
    } cases[] = {
        {"PLBEinheiten=NULL", "PLBEinheiten", "3"},
        {"PLBVDBez='5x1,5 '", "PLBVDBez", "5x1,5"},
        {"PLBAktKZ=0", "PLBAktKZ", "-1"},
        {"PLBMaxLBLaenge=1.2301", "PLBMaxLBLaenge", "1,23"}, // the fourth decimal differs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        DBK->execute(QStringLiteral("UPDATE TProjektLichtband SET %1, PLBAendDatum=NULL").arg(QString::fromUtf8(c.change)));
        ASSERT_TRUE(k->saveBands());
        EXPECT_EQ(cell(QStringLiteral("SELECT ") + QString::fromUtf8(c.column) + where).toText(),
                  QString::fromUtf8(c.expected));
        EXPECT_FALSE(cell(QStringLiteral("SELECT PLBAendDatum") + where).isNull());
    }
    // A length that differs only after the fourth decimal counts as the same; so does a stored
    // Null text for an empty field.
    DBK->execute(QStringLiteral("UPDATE TProjektLichtband SET PLBMaxLBLaenge=1.23004, PLBAendDatum=NULL"));
    ASSERT_TRUE(k->saveBands());
    EXPECT_TRUE(cell(QStringLiteral("SELECT PLBAendDatum") + where).isNull());
}

TEST_F(Speichern, LineRowsAreSweptKeptMovedAndRenewed)
{
    newBandInUse();
    use(3, "ED-VOMAR", 2);
    ASSERT_TRUE(k->saveBands());
    const int band = ActPLB->VPLBID;
    const int keyOf1 = line(1).VPLBSLID;
    const int keyOf3 = line(3).VPLBSLID;

    // Another band's row that line 5 claims by its key.
    const int other = addBand(2, {{"PLBNr", 1}});
    const int foreign = addLine(other, {{"PLBSLZeilenNr", 9}, {"PLBSLArtNr", "FREMD"}, {"PLBSLAktKZ", -1}});
    use(5, "AH-SP15", 4);
    line(5).VPLBSLID = foreign;
    // Stray rows of the band: an active one memory does not know, an inactive one left behind.
    const int stray = addLine(band, {{"PLBSLZeilenNr", 99}, {"PLBSLAktKZ", -1}});
    const int inactive = addLine(band, {{"PLBSLZeilenNr", 7}, {"PLBSLAktKZ", 0}});
    // Line 1 is no longer used; line 3's row vanished meanwhile.
    line(1).VUsed = false;
    DBK->execute(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"), {keyOf3});

    ASSERT_TRUE(k->saveBands());
    const auto exists = [&](int key) {
        return cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"), {key}).toInteger()
               == 1;
    };
    EXPECT_FALSE(exists(keyOf1));
    EXPECT_FALSE(exists(stray));
    EXPECT_FALSE(exists(inactive));
    EXPECT_GT(line(3).VPLBSLID, inactive); // a new row, a key never given before
    EXPECT_TRUE(exists(line(3).VPLBSLID));
    EXPECT_EQ(line(5).VPLBSLID, foreign);
    EXPECT_EQ(cell(QStringLiteral("SELECT PLBID FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"), {foreign}).toInteger(),
              band);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten WHERE PLBID=? AND PLBSLAktKZ=-1"), {band})
                  .toInteger(),
              3); // lines 2, 3 and 5
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten WHERE PLBSLAktKZ<>-1")).toInteger(), 0);
}

TEST_F(Speichern, ABandWhoseLinesWereNotReadKeepsItsStoredRows)
{
    // A series the catalogue no longer has, so no grid layout: its lines are not in memory.
    const int kept = addBand(1, {{"PLBNr", 1}, {"PLBLBSerie", "VOMAR ALT"}});
    const int row = addLine(kept, {{"PLBSLZeilenNr", 1}, {"PLBSLArtNr", "BLEIBT"}, {"PLBSLAktKZ", -1}});
    create(1);
    ASSERT_TRUE(k->keepsStoredLines(*FirstPLB));
    FirstPLB->VAnzLB = 3;
    ASSERT_TRUE(k->saveBands());
    EXPECT_EQ(cell(QStringLiteral("SELECT PLBSLArtNr FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"), {row}).toText(),
              QStringLiteral("BLEIBT"));
    EXPECT_EQ(cell(QStringLiteral("SELECT PLBAnzLB FROM TProjektLichtband WHERE PLBID=?"), {kept}).toInteger(), 3);
}

TEST_F(Speichern, AFailureHalfwayLeavesFileAndMemoryAsBefore)
{
    newBandInUse();
    ASSERT_TRUE(k->saveBands());
    // A second band, never saved, whose sixth-row line cannot be written.
    TProjektLichtbandSet* first = ActPLB;
    k->LBNr = 2;
    ASSERT_TRUE(k->Neues_Lichtband_definieren());
    for (auto* l = ActPLB->FirstPLBSL; l; l = l->Nach)
        l->VUsed = true;
    ActPLB->VModified = true;
    ActPLB = first;
    first->VVDBez = QStringLiteral("3x1,5");
    first->VModified = true;
    line(1).VUsed = false;
    DBK->executeScript(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON TProjektLichtbandStuecklisten "
                                      "WHEN NEW.PLBSLZeilenNr = 6 BEGIN SELECT RAISE(ABORT, 'kaputt'); END;"));
    const QStringList before = everything();
    const int firstLineKey = line(1).VPLBSLID;
    dialogs.shown.clear();

    EXPECT_FALSE(k->saveBands());
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(cell(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
    // Memory: the keys and change flags of the start, the current band as it was.
    EXPECT_EQ(ActPLB, first);
    EXPECT_TRUE(first->VModified);
    EXPECT_EQ(line(1).VPLBSLID, firstLineKey);
    TProjektLichtbandSet* second = first->Nach;
    EXPECT_EQ(second->VPLBID, 0);
    EXPECT_EQ(second->VPLBIDStr, QString());
    EXPECT_TRUE(second->VModified);
    for (auto* l = second->FirstPLBSL; l; l = l->Nach)
        EXPECT_EQ(l->VPLBSLID, 0);
    // The user is told with the code.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QString::number(1811)); // SQLITE_CONSTRAINT_TRIGGER

    // Once the table can be written again, the same save goes through.
    DBK->executeScript(QStringLiteral("DROP TRIGGER kaputt;"));
    EXPECT_TRUE(k->saveBands());
    EXPECT_NE(second->VPLBID, 0);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten WHERE PLBID=?"), {second->VPLBID})
                  .toInteger(),
              6);
}

TEST_F(Speichern, RequiredEditsComeFirstUnitsBeforeBands)
{
    newBandInUse();
    const struct {
        const char* units;
        const char* bands;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "0", "Bitte die Anzahl der Einheiten eingeben!", "AnzEinheitenEdit"},
        {"  ", "1", "Bitte die Anzahl der Einheiten eingeben!", "AnzEinheitenEdit"},
        {"0", "1", "Bitte die Anzahl der Einheiten eingeben!", "AnzEinheitenEdit"},
        {"2", "0", "Bitte die Anzahl der Lichtbänder eingeben!", "AnzLBEdit"},
        {"2", "", "Bitte die Anzahl der Lichtbänder eingeben!", "AnzLBEdit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        dialogs.shown.clear();
        k->chain.AnzEinheitenEdit.text = QString::fromUtf8(c.units);
        k->chain.AnzLBEdit.text = QString::fromUtf8(c.bands);
        EXPECT_FALSE(k->Speichere_Lichtbaender());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" M E L D U N G "));
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(k->chain.focus, QString::fromUtf8(c.focus));
    }
    // Only the literal "0" counts as no entry.
    k->chain.AnzEinheitenEdit.text = QStringLiteral(" 0");
    k->chain.AnzLBEdit.text = QStringLiteral("1");
    EXPECT_TRUE(k->Speichere_Lichtbaender());
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband")).toInteger(), 1);
}

// Two bands of the special series, whose power-feed cell is checked: the first whose checked
// cells are all 0 is asked about.
class ManuelleEingabe : public Speichern {
protected:
    void twoPruxBands(double firstQuantity)
    {
        newBandInUse();
        for (int nr : {1, 3}) {
            TProjektLichtbandSet* b = nr == 1 ? ActPLB : nullptr;
            if (!b) {
                k->LBNr = nr;
                ASSERT_TRUE(k->Neues_Lichtband_definieren());
                b = ActPLB;
                k->view.tabs.push_back(QString::number(nr));
            }
            b->VGName = QStringLiteral("StringGrid1-PRUX");
            ActPLB = b;
            ASSERT_TRUE(k->Neue_Lichtband_Tabelle_definieren());
            use(1, "NE3-S", nr == 1 ? firstQuantity : 0.0);
        }
        ActPLB = FirstPLB;
    }
};

TEST_F(ManuelleEingabe, TheFirstBandWithoutEntriesIsAskedAbout)
{
    twoPruxBands(0.004); // shows as 0,00
    weiter = false;
    EXPECT_FALSE(k->Speichere_Lichtbaender());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Meldung \"keine geänderten Eingabefelder\"")});
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband")).toInteger(), 0);
    // "zurück" shows that band.
    EXPECT_EQ(ActPLB, FirstPLB);
    EXPECT_EQ(k->view.selectedTab, 0);

    // With an entry in the first band the second is asked about; "weiter" saves.
    messages.clear();
    line(1).VMengePosition = 0.005;
    weiter = true;
    EXPECT_TRUE(k->Speichere_Lichtbaender());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband")).toInteger(), 2);
}

TEST_F(ManuelleEingabe, ZurueckShowsTheBandByItsNumber)
{
    twoPruxBands(1);
    weiter = false;
    EXPECT_FALSE(k->Speichere_Lichtbaender());
    EXPECT_EQ(k->view.selectedTab, 1);
    EXPECT_EQ(ActPLB->VLBNr, 3);
}

TEST_F(ManuelleEingabe, ASecondSaveWhileTheQuestionWaitsDoesNothing)
{
    twoPruxBands(0);
    bool second = true;
    bool leave = true;
    std::size_t bands = 0;
    duringMessage = [&] {
        EXPECT_TRUE(k->busy());
        second = k->Speichere_Lichtbaender();
        leave = k->Pruefe_ob_Aenderungen();
        // Nor can a band be added, deleted or started again meanwhile.
        k->Button02Click();
        k->Button03Click();
        k->Button04Click();
        bands = bandList().size();
    };
    EXPECT_TRUE(k->Speichere_Lichtbaender());
    EXPECT_FALSE(second);
    EXPECT_FALSE(leave);
    EXPECT_EQ(bands, 2u);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(k->busy());
}

TEST_F(Speichern, TheLeavingQuestionAsksOnlyAboutChanges)
{
    newBandInUse();
    ActPLB->VModified = false;
    EXPECT_TRUE(k->Pruefe_ob_Aenderungen());
    EXPECT_TRUE(dialogs.shown.empty());

    ActPLB->VModified = true;
    dialogs.answers = {false};
    EXPECT_TRUE(k->Pruefe_ob_Aenderungen()); // No: leave without saving
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband")).toInteger(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Die Daten wurden verändert! Sollen diese gespeichert werden?"));

    dialogs.answers = {true};
    EXPECT_TRUE(k->Pruefe_ob_Aenderungen()); // Yes: the save's result
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband")).toInteger(), 1);

    ActPLB->VModified = true;
    k->chain.AnzEinheitenEdit.text.clear();
    dialogs.answers = {true};
    EXPECT_FALSE(k->Pruefe_ob_Aenderungen()); // the save refused: stay
}

TEST_F(Speichern, StartingABandAgainKeepsItsRowAndDropsItsLines)
{
    newBandInUse();
    ASSERT_TRUE(k->saveBands());
    const int key = ActPLB->VPLBID;
    k->chain.pictures[0] = QStringLiteral("OPAL");
    k->Button04Click();
    EXPECT_EQ(k->chain.pictures[0], VMerkDaten.DKein);
    EXPECT_EQ(ActPLB->VPLBID, key);
    EXPECT_EQ(ActPLB->VLBNr, 1);
    EXPECT_EQ(ActPLB->VWndPos, 2); // the chain starts again and waits at the wiring
    EXPECT_TRUE(ActPLB->VVDBez.isEmpty());
    ASSERT_TRUE(k->saveBands());
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband")).toInteger(), 1);
    EXPECT_TRUE(cell(QStringLiteral("SELECT PLBVDBez FROM TProjektLichtband WHERE PLBID=?"), {key}).isNull());
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten")).toInteger(), 0);
}

} // namespace
