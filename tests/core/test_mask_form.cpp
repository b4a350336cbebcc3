// The caption pattern of the forms, and the main window's captions in German, in English and,
// for a language without contents, as designed.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/ui/form001.h"
#include "core/ui/mask_form.h"
#include "platform/dialogs.h"
#include "platform/settings_file.h"
#include "support/fixture.h"
#include "support/mask_rows.h"
#include "support/program_start.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Value;
using testsupport::ContentRow;
using testsupport::TempDataFolder;

namespace {

class MaskFormTest : public ::testing::Test {
protected:
    // The fixture sets up in its constructor against a database holding no demo rows: one mask,
    // four fields and one content row per field, none of them given a language, and the lookups
    // below find these rows under language 1. The masks are read only after every row is written,
    // because later rows would not be seen by this load.
    MaskFormTest()
        : data(false)
    {
        // The core functions reach the database through the global DBK, so it is set before any
        // row is written or read and is reset in the destructor.
        DBK = data.db();
        platform::Database& db = *DBK;
        testsupport::addMask(db, 1, QStringLiteral("Testmaske"));
        testsupport::addField(db, 1, 1, QStringLiteral("1"), QStringLiteral("Header01"));
        testsupport::addField(db, 2, 1, QStringLiteral("2"), QStringLiteral("Label1"));
        testsupport::addField(db, 3, 1, QStringLiteral("3"), QStringLiteral("Button01"));
        testsupport::addField(db, 4, 1, QStringLiteral("4"), QStringLiteral("Nur Deutsch"));
        testsupport::addContent(db, {.mfid = 1, .data = Value("Projekt bearbeiten")});
        // This row carries both a height of -20 and a size of 10; the label test expects point
        // size 10 and no pixel size, which shows that the size is applied after the height.
        testsupport::addContent(db, {.mfid = 2,
                                     .data = Value("<b>Name</b> & Ort"),
                                     .color = Value("clRed"),
                                     .height = Value(-20),
                                     .fontName = Value("Courier New"),
                                     .pitch = Value("fpFixed"),
                                     .size = Value(10),
                                     .style = Value("0110")});
        // A width of 150 for the button test, and a style whose expectations below read as bold
        // only.
        testsupport::addContent(db, {.mfid = 3, .data = Value("&Speichern"), .width = Value(150), .style = Value("1000")});
        testsupport::addContent(db, {.mfid = 4, .data = Value("Deutsch")});
        Read_Masken(false);
        // Language 1 is the one under which these contents are found; the missing-language test
        // switches it to 2.
        liLanguageID = 1;
        // Makes Testmaske the current mask; the window-caption test expects the Header01 text of
        // this mask.
        EXPECT_TRUE(Get_MaskSetByBez(QStringLiteral("Testmaske")));
    }
    // Every global the constructor or the tests touch is put back, so the next test starts with no
    // masks, language 0 and an empty caption buffer.
    ~MaskFormTest() override
    {
        testsupport::clearMasks();
        liLanguageID = 0;
        vHeaderTxt.clear();
        DBK.reset();
    }
    TempDataFolder data;
};

} // namespace

TEST_F(MaskFormTest, LabelsShowTheTextPlainWithTheFieldsFont)
{
    QLabel label(QStringLiteral("Design"));
    ASSERT_TRUE(core::applyMaskField(&label, QStringLiteral("Label1")));
    // The stored markup comes through literally, because the label is switched to plain text.
    EXPECT_EQ(label.text(), QStringLiteral("<b>Name</b> & Ort"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    const QFont f = label.font();
    // The size comes after the height, so the size decides.
    EXPECT_EQ(f.pointSize(), 10);
    // -1 means the font has a point size and no pixel size, so the height of -20 did not survive.
    EXPECT_EQ(f.pixelSize(), -1);
    EXPECT_EQ(f.family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(f.fixedPitch());
    EXPECT_FALSE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.strikeOut());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(MaskFormTest, ButtonsTakeTheWidthAndKeepTheirAccelerator)
{
    QPushButton button(QStringLiteral("Design"));
    button.resize(90, 25);
    ASSERT_TRUE(core::applyMaskField(&button, QStringLiteral("Button01")));
    EXPECT_EQ(button.text(), QStringLiteral("&Speichern"));
    // The stored width 150 is passed through scaledWidth for the widget, while the height 25 set
    // above is kept.
    EXPECT_EQ(button.width(), core::scaledWidth(&button, 150));
    EXPECT_EQ(button.height(), 25);
    EXPECT_TRUE(button.font().bold());
    // Without a widget the width comes back unscaled.
    EXPECT_EQ(core::scaledWidth(nullptr, 150), 150);

    // A group box takes the caption but no width; other widgets the window title.
    QGroupBox box(QStringLiteral("Design"));
    box.resize(300, 100);
    ASSERT_TRUE(core::applyMaskField(&box, QStringLiteral("Button01")));
    EXPECT_EQ(box.title(), QStringLiteral("&Speichern"));
    EXPECT_EQ(box.width(), 300);
}

TEST_F(MaskFormTest, AMissingFieldOrLanguageKeepsTheDesign)
{
    QLabel label(QStringLiteral("Design"));
    const QFont designFont = label.font();
    EXPECT_FALSE(core::applyMaskField(&label, QStringLiteral("Label9")));
    liLanguageID = 2;
    // Language 2 has no content for this field, so the call fails and leaves the design text and
    // font as they were.
    EXPECT_FALSE(core::applyMaskField(&label, QStringLiteral("Nur Deutsch")));
    EXPECT_EQ(label.text(), QStringLiteral("Design"));
    EXPECT_EQ(label.font(), designFont);
    EXPECT_FALSE(core::applyMaskField(&label, QStringLiteral("Label1"), nullptr));

    QWidget form;
    form.setWindowTitle(QStringLiteral("Design"));
    vHeaderTxt = QStringLiteral("vorher");
    // Header01 has only a German content, so under language 2 neither the title nor vHeaderTxt
    // changes.
    EXPECT_FALSE(core::applyWindowCaption(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Design"));
    EXPECT_EQ(vHeaderTxt, QStringLiteral("vorher"));
}

TEST_F(MaskFormTest, WindowCaptionGoesThroughTheCaptionBuffer)
{
    QWidget form;
    // The passed text is appended to the Header01 text with nothing added between them, and the
    // result lands in vHeaderTxt before the window title is copied from it.
    ASSERT_TRUE(core::applyWindowCaption(&form, QStringLiteral("  Meier / Hamburg")));
    EXPECT_EQ(vHeaderTxt, QStringLiteral("Projekt bearbeiten  Meier / Hamburg"));
    EXPECT_EQ(form.windowTitle(), vHeaderTxt);

    QMenu menu;
    QAction action(QStringLiteral("Design"));
    // A menu takes the content as its title.
    EXPECT_TRUE(core::applyMaskText(&menu, QStringLiteral("Button01")));
    EXPECT_EQ(menu.title(), QStringLiteral("&Speichern"));
    EXPECT_FALSE(core::applyMaskText(&action, QStringLiteral("Fehlt")));
    EXPECT_EQ(action.text(), QStringLiteral("Design"));
}

namespace {

// The main window on the demo data, started as the program starts it.
class MainWindowCaptions : public testsupport::ProgramStartTest {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        // Adds an active third language with no contents at all, for the case that expects every
        // caption as designed.
        data.exec(QStringLiteral("INSERT INTO TSprachen (SPID, SPBez, SPAktKZ) VALUES (3, 'Français', -1)"));
    }
    void TearDown() override
    {
        testsupport::clearMasks();
        ProgramStartTest::TearDown();
    }
    // Writes the "Sprache" setting, finding its row through the title of its definition kind.
    void setLanguage(const char* id)
    {
        data.exec(QStringLiteral("UPDATE TDefinition SET DWert = ? WHERE DTitel = "
                                 "(SELECT DAID FROM TDefinitionsArt WHERE DATitel = 'Sprache')"),
                  {Value(id)});
    }
    // Fifteen captions in a fixed order, starting with the window title; each expected list in the
    // test follows this order.
    static QStringList menuCaptions(const TForm001& w)
    {
        return {w.windowTitle(),
                w.Projekte1->title(),
                w.Projekte_verwalten1->text(),
                w.Ausgabe1->title(),
                w.Projekt_drucken1->text(),
                w.Tarifex_drucken1->text(),
                w.Optionen1->title(),
                w.Kopfzeile1->text(),
                w.UmgebungsOptionen1->text(),
                w.Eingabe_EinkaufsPreise1->text(),
                w.Datenbank_aktualisieren1->text(),
                w.Hilfe1->title(),
                w.Hilfe2->text(),
                w.Info1->text(),
                w.Ende1->text()};
    }
};

} // namespace

TEST_F(MainWindowCaptions, GermanEnglishOrAsDesigned)
{
    struct Case {
        const char* language;
        QStringList captions;
    };
    const Case cases[] = {
        {"1",
         {"Halvex Vantiko - Lichtbandkonfigurator", "&Projekte", "Projekte &verwalten", "&Ausgabe", "Projekt &drucken",
          "&Tarifex drucken", "&Optionen", "&Kopfzeile", "&Umgebungsoptionen", "&Eingabe Einkaufspreise",
          "&Datenbank aktualisieren", "&Hilfe", "&Hilfe", "&Info", "&Ende"}},
        {"2",
         {"Halvex Vantiko - light-band configurator", "&Projects", "&Manage projects", "&Output", "&Print project",
          "Print &Tarifex price list", "O&ptions", "&Letterhead", "&Environment options", "Enter p&urchase prices",
          "&Update database", "&Help", "&Help topics", "&About", "E&xit"}},
        // A language without contents: every caption as created.
        {"3", QStringList(15, QString())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        setLanguage(c.language);
        // A new window for each case, so each one is built after the setting for its language is
        // written.
        TForm001 window;
        EXPECT_EQ(menuCaptions(window), c.captions);
        window.closeForTest();
        // The masks are cleared so that the next window loads them again under its own language.
        testsupport::clearMasks();
    }
    // No dialog was raised in any of the three cases.
    EXPECT_TRUE(dialogs.shown.empty());
}
