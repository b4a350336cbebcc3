// Masks, fields and contents: loading (dropped rows, the main menu first, pacing and the end
// of the program), the exact in-memory lookups against the database's case-blind SQL, and the
// user-interface language.
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "platform/dialogs.h"
#include "support/fixture.h"
#include "support/mask_rows.h"

#include <QTimer>
#include <gtest/gtest.h>

using platform::Value;
using testsupport::ContentRow;
using testsupport::TempDataFolder;

namespace {

// Names of the masks in memory, in the order core::masks() yields them, which the load-order tests
// compare against.
QStringList maskNames()
{
    QStringList names;
    for (const TMaskSet& m : core::masks())
        names << m.WMaskBez;
    return names;
}

QStringList fieldNames(TMaskSet& mask)
{
    QStringList names;
    for (const TMaskFeldSet& f : core::maskFields(mask))
        names << f.WMFBez;
    return names;
}

// Fixture over a temporary data folder, with demo rows or with the schema only. The scripted
// dialogs are declared before the ScopedDialogs that installs them, so they exist first and are
// removed last; anything shown lands in dialogs.shown.
class MaskTest : public ::testing::Test {
protected:
    explicit MaskTest(bool demo = false)
        : data(demo)
    {
        DBK = data.db();
    }
    // Resets every global the tests change, among them the language id, text and title, so no
    // state carries over to the next test.
    ~MaskTest() override
    {
        testsupport::clearMasks();
        liLanguageID = 0;
        sLanguageID.clear();
        sLanguageTitel.clear();
        DBK.reset();
    }
    platform::Database& db() { return *data.db(); }
    // Returns the current mask when the lookup succeeds and null otherwise, which lets the tests
    // chain mask(...) into the other lookups.
    TMaskSet* mask(const QString& name) { return Get_MaskSetByBez(name) ? ActMS : nullptr; }

    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

class DemoMaskTest : public MaskTest {
protected:
    DemoMaskTest()
        : MaskTest(true)
    {
    }
    // The setting "Sprache" as the start-up reads it.
    void setLanguage(const Value& value)
    {
        db().execute(QStringLiteral("UPDATE TDefinition SET DWert = ? WHERE DTitel = "
                                    "(SELECT DAID FROM TDefinitionsArt WHERE DATitel = 'Sprache')"),
                     {value});
        // Erm_Sprache reads the setting again, so each call sees the value just written.
        Erm_Sprache();
    }
};

} // namespace

TEST_F(DemoMaskTest, MainMenuInBothLanguagesAndAFieldWithoutEnglish)
{
    // The demo is complete in both languages; one field loses its English text here.
    db().execute(QStringLiteral("DELETE FROM TMaskenFeldInhalt WHERE MFID = 16 AND SPID = 2"));
    // Loads only the named mask; the main menu of the demo has 16 fields.
    Read_Masken_Area(QStringLiteral("Hauptmenü"));
    TMaskSet* menu = mask(QStringLiteral("Hauptmenü"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(core::maskFields(*menu).count(), 16u);

    TMaskFeldInhaltSet* content = nullptr;
    // A successful lookup hands back the content and also makes it the current content of the
    // field it found.
    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Projekte"), 1, menu, &content));
    EXPECT_EQ(content->WFeldData, QStringLiteral("&Projekte"));
    EXPECT_EQ(menu->ActMFS->ActMFIS, content);
    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Projekte"), 2, menu, &content));
    EXPECT_EQ(content->WFeldData, QStringLiteral("&Projects"));

    // Only German: English fails and leaves the field without a current content.
    EXPECT_FALSE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Hinweis Sprache"), 2, menu, &content));
    EXPECT_EQ(content, nullptr);
    ASSERT_NE(menu->ActMFS, nullptr);
    EXPECT_EQ(menu->ActMFS->WMFBez, QStringLiteral("Hinweis Sprache"));
    EXPECT_EQ(menu->ActMFS->ActMFIS, nullptr);
    EXPECT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Hinweis Sprache"), 1, menu));
}

TEST_F(DemoMaskTest, LanguageComesFromTheSettingAndZeroMeansDesignCaptions)
{
    struct Case {
        Value setting;
        int id;
        const char* idText;
        const char* title;
    };
    // " 1 " is read as 1 after trimming; "abc" gives id 0 while the raw text is still kept; "9"
    // keeps its id but has no title, because no such language exists.
    const Case cases[] = {
        {Value("2"), 2, "2", "English"},
        {Value(" 1 "), 1, "1", "Deutsch"},
        {Value("abc"), 0, "abc", ""},
        {Value("9"), 9, "9", ""}, // no such language
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idText);
        setLanguage(c.setting);
        EXPECT_EQ(liLanguageID, c.id);
        EXPECT_EQ(sLanguageID, QString::fromUtf8(c.idText));
        EXPECT_EQ(sLanguageTitel, QString::fromUtf8(c.title));
    }

    // No setting at all: id 0; the masks load all the same, but no content is ever found.
    db().execute(QStringLiteral("DELETE FROM TDefinition WHERE DTitel = (SELECT DAID FROM TDefinitionsArt "
                                "WHERE DATitel = 'Sprache')"));
    // Preset to a non-zero value so that the test shows Erm_Sprache writes 0 when the setting row
    // is gone.
    liLanguageID = 5;
    Erm_Sprache();
    EXPECT_EQ(liLanguageID, 0);
    EXPECT_TRUE(sLanguageID.isEmpty());
    Read_Masken_Area(QStringLiteral("Hauptmenü"));
    ASSERT_NE(mask(QStringLiteral("Hauptmenü")), nullptr);
    // Language 0 matches no content, even though the mask loaded.
    EXPECT_FALSE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Projekte"), liLanguageID, ActMS));
}

TEST_F(DemoMaskTest, LanguageLookupsByNameAndByKey)
{
    QString text = QStringLiteral("x");
    // Name lookups go through SQL, which ignores letter case; "Français" is not a language in the
    // demo data, so that call fails and empties the text.
    EXPECT_TRUE(Get_SpracheIDStr(QStringLiteral("english"), text)); // the database ignores case
    EXPECT_EQ(text, QStringLiteral("2"));
    EXPECT_FALSE(Get_SpracheIDStr(QStringLiteral("Français"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(Get_SpracheNameByISPID(1, text));
    EXPECT_EQ(text, QStringLiteral("Deutsch"));
    // Once language 1 is set inactive, lookup by key fails for it, as it does for key 0; a failure
    // leaves the text empty.
    db().execute(QStringLiteral("UPDATE TSprachen SET SPAktKZ = 0 WHERE SPID = 1"));
    EXPECT_FALSE(Get_SpracheNameByISPID(1, text));
    EXPECT_FALSE(Get_SpracheNameByISPID(0, text));
    EXPECT_TRUE(text.isEmpty());
}

// Schema only: each test writes the rows it needs.
class LoadTest : public MaskTest {
protected:
    // Besides three active masks, the constructor writes an inactive one and two with ids 0 and
    // -3, none of which may ever reach memory.
    LoadTest()
    {
        testsupport::addMask(db(), 1, QStringLiteral("Hauptmenü"));
        testsupport::addMask(db(), 2, QStringLiteral("Projektliste"));
        testsupport::addMask(db(), 3, QStringLiteral("Lichtband konfigurieren"));
        testsupport::addMask(db(), 4, QStringLiteral("Alte Maske"), false);
        testsupport::addMask(db(), 0, QStringLiteral("Null-Maske"));
        testsupport::addMask(db(), -3, QStringLiteral("Negativ"));
        testsupport::addField(db(), 10, 1, QStringLiteral("1"), QStringLiteral("Header01"));
        testsupport::addContent(db(), {.mfid = 10, .data = Value("Hauptmenü")});
        testsupport::addField(db(), 20, 2, QStringLiteral("1"), QStringLiteral("Header01"));
        testsupport::addContent(db(), {.mfid = 20, .data = Value("Projekte")});
    }
};

TEST_F(LoadTest, MainMenuFirstThenEveryOtherActiveMaskExactlyOnce)
{
    Read_Masken_Area(QStringLiteral("Hauptmenü"));
    EXPECT_EQ(maskNames(), QStringList{QStringLiteral("Hauptmenü")});

    // Rows added now would show if the main menu's fields or contents were read again.
    testsupport::addField(db(), 11, 1, QStringLiteral("2"), QStringLiteral("Später"));
    testsupport::addContent(db(), {.mfid = 10, .spid = 2, .data = Value("Main menu")});

    // Adds the other active masks after the main menu already in memory; the expected list puts
    // them in name order. The main menu is not read again, so the field and the English content
    // added above stay unseen.
    Read_Masken(false);
    EXPECT_EQ(maskNames(), (QStringList{QStringLiteral("Hauptmenü"), QStringLiteral("Lichtband konfigurieren"),
                                        QStringLiteral("Projektliste")}));
    TMaskSet* menu = mask(QStringLiteral("Hauptmenü"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(fieldNames(*menu), QStringList{QStringLiteral("Header01")});
    EXPECT_FALSE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 2, menu));
    EXPECT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 1, mask(QStringLiteral("Projektliste"))));

    // Bereinigen starts over: the main menu is read anew, with the new rows.
    Read_Masken(true);
    EXPECT_EQ(maskNames().size(), 3);
    EXPECT_EQ(fieldNames(*mask(QStringLiteral("Hauptmenü"))),
              (QStringList{QStringLiteral("Header01"), QStringLiteral("Später")}));
}

TEST_F(LoadTest, SqlIgnoresLetterCaseWhileTheLookupsDoNot)
{
    // Differs from the main menu in memory only in case: the exclusion leaves it out.
    Read_Masken_Area(QStringLiteral("Hauptmenü"));
    // The load leaves out the loaded main menu through SQL, which ignores case, so this upper-case
    // twin is left out as well.
    testsupport::addMask(db(), 5, QStringLiteral("HAUPTMENÜ"));
    Read_Masken(false);
    EXPECT_EQ(maskNames(), (QStringList{QStringLiteral("Hauptmenü"), QStringLiteral("Lichtband konfigurieren"),
                                        QStringLiteral("Projektliste")}));

    TMaskSet* before = ActMS = mask(QStringLiteral("Projektliste"));
    // An empty name fails before any search and keeps the current mask.
    EXPECT_FALSE(Get_MaskSetByBez(QString()));
    EXPECT_EQ(ActMS, before); // an empty name changes nothing
    // The lookup in memory compares case exactly; a miss clears the current mask.
    EXPECT_FALSE(Get_MaskSetByBez(QStringLiteral("hauptmenü")));
    EXPECT_EQ(ActMS, nullptr);
    // Names are not trimmed: a trailing space is a miss.
    EXPECT_FALSE(Get_MaskSetByBez(QStringLiteral("Projektliste ")));
    // A missed field lookup clears the mask's current field.
    EXPECT_FALSE(Get_MaskFeldSetByBez(QStringLiteral("header01"), before));
    EXPECT_EQ(before->ActMFS, nullptr);
}

TEST_F(LoadTest, LookupsAnswerFromTheCursorBeforeWalking)
{
    // Two masks of one name: a walk finds the first, the cursor keeps the second.
    testsupport::addMask(db(), 6, QStringLiteral("Projektliste"));
    Read_Masken(false);
    TMaskSet* first = mask(QStringLiteral("Projektliste"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->NachMS, nullptr);
    TMaskSet* second = first->NachMS;
    EXPECT_EQ(second->WMaskID, 6);
    ActMS = second;
    // The current mask already has this name, so it is kept instead of the first one a walk from
    // the head would find.
    EXPECT_TRUE(Get_MaskSetByBez(QStringLiteral("Projektliste")));
    EXPECT_EQ(ActMS, second);
}

TEST_F(LoadTest, InvalidRowsAreDroppedAndTextsCut)
{
    const QString longName = QString(60, u'M');
    // A 60-character name, cut to 50 when loaded.
    testsupport::addMask(db(), 7, longName);
    // Field order is the text order of MFNr: "10" before "2".
    testsupport::addField(db(), 71, 7, QStringLiteral("2"), QStringLiteral("Zwei"));
    testsupport::addField(db(), 72, 7, QStringLiteral("10"), QStringLiteral("Zehn"));
    // A field without a number or without a name is dropped, and a 55-character name is cut to 50.
    testsupport::addField(db(), 73, 7, QString(), QStringLiteral("Ohne Nummer"));
    testsupport::addField(db(), 74, 7, QStringLiteral("3"), QString());
    testsupport::addField(db(), 17, 7, QStringLiteral("4"), QString(55, u'F'));
    // A 250-character text is cut to 200.
    testsupport::addContent(db(), {.mfid = 71, .data = Value(QString(250, u'x'))});
    // A null style, a width that is not a number and an inactive row each drop that content; all
    // three belong to field 72.
    testsupport::addContent(db(), {.mfid = 72, .style = Value()});
    testsupport::addContent(db(), {.mfid = 72, .spid = 2, .width = Value("breit")});
    testsupport::addContent(db(), {.mfid = 72, .spid = 3, .active = 0});
    testsupport::addContent(db(), {.mfid = 17, .data = Value("")});
    Read_Masken(false);

    // Ids 0 and below, inactive rows: never in memory.
    EXPECT_EQ(maskNames(), (QStringList{QStringLiteral("Hauptmenü"), QStringLiteral("Lichtband konfigurieren"),
                                        longName.left(50), QStringLiteral("Projektliste")}));
    // Only the cut name is in memory, so the full name is a miss.
    EXPECT_FALSE(Get_MaskSetByBez(longName));
    TMaskSet* m = mask(longName.left(50));
    ASSERT_NE(m, nullptr);
    // "Zehn" sorts before "Zwei" because the numbers compare as text: "10" comes before "2".
    EXPECT_EQ(fieldNames(*m), (QStringList{QStringLiteral("Zehn"), QStringLiteral("Zwei"), QString(50, u'F')}));

    TMaskFeldInhaltSet* c = nullptr;
    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Zwei"), 1, m, &c));
    EXPECT_EQ(c->WFeldData, QString(200, u'x'));
    // Null style, a width that is no number, an inactive row: no content at all.
    EXPECT_EQ(m->FirstMFS->FirstMFIS, nullptr);
    // An empty text is a text.
    EXPECT_TRUE(Get_MaskFeldInhaltSetByBez(QString(50, u'F'), 1, m, &c));
    EXPECT_TRUE(c->WFeldData.isEmpty());

    // By id: trimmed digits only.
    EXPECT_TRUE(Get_MaskFeldSetByMFIDStr(QStringLiteral(" 17 "), m));
    EXPECT_EQ(m->ActMFS->WMFID, 17);
    EXPECT_FALSE(Get_MaskFeldSetByMFIDStr(QStringLiteral("17a"), m));
    EXPECT_FALSE(Get_MaskFeldSetByMFIDStr(QString(), m));
    EXPECT_FALSE(Get_MaskFeldSetByMFID(0, m));
    EXPECT_TRUE(Get_MaskFeldSetByMFID(71, m));
    // Field 10 belongs to the main menu; a miss leaves this mask with no current field.
    EXPECT_FALSE(Get_MaskFeldSetByMFID(10, m)); // a field of another mask
    EXPECT_EQ(m->ActMFS, nullptr);
}

TEST_F(LoadTest, FontColumnsAreConvertedAndAnUnknownColourKeepsTheLoadGoing)
{
    testsupport::addField(db(), 21, 2, QStringLiteral("2"), QStringLiteral("Button01"));
    testsupport::addField(db(), 22, 2, QStringLiteral("3"), QStringLiteral("Button02"));
    testsupport::addContent(db(), {.mfid = 21,
                                   .width = Value(120),
                                   .charset = Value("ANSI_CHARSET"),
                                   .color = Value("clRed"),
                                   .height = Value(-13),
                                   .fontName = Value("Arial"),
                                   .pitch = Value("fpFixed"),
                                   .size = Value(10),
                                   .style = Value("1010")});
    // Every font value in this English row is unknown, but the row still loads, with defaults in
    // place of those values.
    testsupport::addContent(db(), {.mfid = 21,
                                   .spid = 2,
                                   .charset = Value("KLINGON_CHARSET"),
                                   .color = Value("Purpurrot"),
                                   .pitch = Value("fpSchief"),
                                   .style = Value("01")});
    // A colour written as a hexadecimal number, which the check below reads as blue.
    testsupport::addContent(db(), {.mfid = 22, .color = Value("$00FF0000")});
    Read_Masken(false);
    TMaskSet* m = mask(QStringLiteral("Projektliste"));
    ASSERT_NE(m, nullptr);

    TMaskFeldInhaltSet* c = nullptr;
    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Button01"), 1, m, &c));
    EXPECT_EQ(c->WFeldGroesse, 120);
    // The known charset name is read as 0, and the unknown one in the English row as 1.
    EXPECT_EQ(c->WFeldFontCharset, 0);
    EXPECT_EQ(c->WFeldFontColor, QColor(Qt::red));
    EXPECT_EQ(c->WFeldFontHeight, -13);
    EXPECT_EQ(c->WFeldFontName, QStringLiteral("Arial"));
    EXPECT_EQ(c->WFeldFontPitch, core::FontPitch::Fixed);
    EXPECT_EQ(c->WFeldFontSize, 10);
    EXPECT_EQ(c->WFeldFontStyle, core::FontStyle::Bold | core::FontStyle::Underline);

    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Button01"), 2, m, &c));
    EXPECT_EQ(c->WFeldFontCharset, 1);
    // The unknown colour falls back to defaultFontColor and the unknown pitch to Default; "01"
    // sets italic only.
    EXPECT_EQ(c->WFeldFontColor, core::defaultFontColor());
    EXPECT_EQ(c->WFeldFontPitch, core::FontPitch::Default);
    EXPECT_EQ(c->WFeldFontStyle, core::FontStyle::Italic);

    // The row after the unknown colour was loaded: BGR number, blue.
    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Button02"), 1, m, &c));
    EXPECT_EQ(c->WFeldFontColor, QColor(Qt::blue));
}

TEST_F(LoadTest, ContentCursorIsNoneAfterAMissingLanguage)
{
    testsupport::addContent(db(), {.mfid = 20, .spid = 2, .data = Value("Projects")});
    Read_Masken(false);
    TMaskSet* m = mask(QStringLiteral("Projektliste"));
    // Language 3 has no content here, so the field stays current and its current content is
    // cleared.
    EXPECT_FALSE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 3, m));
    EXPECT_EQ(m->ActMFS->ActMFIS, nullptr);
    // Language 0 and a null mask both fail.
    EXPECT_FALSE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 0, m));
    EXPECT_FALSE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 1, nullptr));
    TMaskFeldInhaltSet* c = nullptr;
    EXPECT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 2, m, &c));
    EXPECT_EQ(c->WFeldData, QStringLiteral("Projects"));
    EXPECT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 1, m, &c));
    EXPECT_EQ(c->WFeldData, QStringLiteral("Projekte"));
}

TEST_F(LoadTest, AFieldsContentsComeInTheOrderOfTheirLanguages)
{
    // Stored out of order, one language twice: both loads list them by language, the rows of
    // one language in the order they were stored, whether they ask for one mask's rows or for
    // the whole table.
    testsupport::addField(db(), 30, 3, QStringLiteral("1"), QStringLiteral("Header01"));
    testsupport::addContent(db(), {.mfid = 30});
    testsupport::addContent(db(), {.mfid = 10, .spid = 3, .data = Value("drei")});
    testsupport::addContent(db(), {.mfid = 10, .spid = 2, .data = Value("zwei")});
    testsupport::addContent(db(), {.mfid = 10, .data = Value("eins, zweiter Satz")});
    testsupport::addContent(db(), {.mfid = 20, .spid = 2, .data = Value("Projects")});
    // Language -1 sorts before 1, so the order is by language id ascending, and rows of one
    // language keep their storage order.
    testsupport::addContent(db(), {.mfid = 20, .spid = -1, .data = Value("minus eins")});
    auto texts = [](TMaskSet* m) {
        QStringList all;
        for (TMaskFeldInhaltSet& c : core::maskContents(*m->FirstMFS))
            all << QStringLiteral("%1 %2").arg(c.WSpracheID).arg(c.WFeldData);
        return all;
    };
    // The main menu comes from the single-mask load and Projektliste from the full load; both show
    // the same order.
    Read_Masken_Area(QStringLiteral("Hauptmenü"));
    Read_Masken(false);
    EXPECT_EQ(texts(mask(QStringLiteral("Hauptmenü"))),
              (QStringList{QStringLiteral("1 Hauptmenü"), QStringLiteral("1 eins, zweiter Satz"), QStringLiteral("2 zwei"),
                           QStringLiteral("3 drei")}));
    EXPECT_EQ(texts(mask(QStringLiteral("Projektliste"))),
              (QStringList{QStringLiteral("-1 minus eins"), QStringLiteral("1 Projekte"), QStringLiteral("2 Projects")}));
}

TEST_F(LoadTest, AFailingQueryEndsTheLoadSilentlyKeepingWhatWasRead)
{
    // Dropping the view makes the content query fail, so the masks and fields are read and no
    // content is.
    db().execute(QStringLiteral("DROP VIEW ATMaskenFeldInhalt_Mod2"));
    Read_Masken(false);
    EXPECT_EQ(maskNames().size(), 3);
    TMaskSet* m = mask(QStringLiteral("Projektliste"));
    EXPECT_EQ(fieldNames(*m), QStringList{QStringLiteral("Header01")});
    EXPECT_FALSE(Get_MaskFeldInhaltSetByBez(QStringLiteral("Header01"), 1, m));
    // The failure ends the load without showing a dialog.
    EXPECT_TRUE(dialogs.shown.empty());
}

// Thirty masks with one field each: one step per row.
class PacingTest : public MaskTest {
protected:
    PacingTest()
    {
        // One transaction for the sixty rows.
        platform::Transaction tx(db());
        for (int i = 1; i <= 30; ++i) {
            testsupport::addMask(db(), i, QStringLiteral("Maske %1").arg(i, 2, 10, QLatin1Char('0')));
            testsupport::addField(db(), 100 + i, i, QStringLiteral("1"), QStringLiteral("Header01"));
        }
        tx.commit();
    }
};

TEST_F(PacingTest, ProgramEndDuringTheLoadStopsItAtTheNextTest)
{
    int seen = -1;
    // Runs the first time the load lets events through. It records how many masks exist, asks the
    // program to end and tries a nested load, which must not disturb the one in progress.
    QTimer::singleShot(0, [&] {
        seen = int(core::masks().count());
        PGM_End = true;
        Read_Masken(true); // a second load is refused while one runs
    });
    Read_Masken(false);
    // The events ran at the 25th step, with 25 masks read; the load stopped right there.
    EXPECT_EQ(seen, 25);
    EXPECT_EQ(maskNames().size(), 25);
    TMaskSet* m = mask(QStringLiteral("Maske 25"));
    ASSERT_NE(m, nullptr);
    // The load stopped before the field rows, so even the 25th mask has no fields.
    EXPECT_EQ(m->FirstMFS, nullptr);

    // The next load completes it: the masks read so far keep their place and get their fields.
    PGM_End = false;
    // The second load keeps the 25 masks already read, adds the other 5 and reads the fields of
    // all of them.
    Read_Masken(false);
    EXPECT_EQ(maskNames().size(), 30);
    EXPECT_TRUE(Get_MaskFeldSetByBez(QStringLiteral("Header01"), mask(QStringLiteral("Maske 01"))));
    EXPECT_EQ(maskNames().front(), QStringLiteral("Maske 01"));
}

TEST_F(PacingTest, EventsRunEveryTwentyFifthStep)
{
    // 30 mask rows, then 30 field rows: events at steps 25 and 50.
    QList<int> fieldsSeen;
    // Counts the fields in memory every time the load lets events through.
    auto probe = [&] {
        int fields = 0;
        for (TMaskSet& m : core::masks())
            fields += int(core::maskFields(m).count());
        fieldsSeen << fields;
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, probe);
    timer.start(0);
    Read_Masken(false);
    timer.stop();
    // Step 25 comes after 25 mask rows, with 0 fields. Step 50 comes after 30 mask rows and 20
    // field rows, so it sees 20 fields. The 60 rows end before a step 75.
    EXPECT_EQ(fieldsSeen, (QList<int>{0, 20}));
}
