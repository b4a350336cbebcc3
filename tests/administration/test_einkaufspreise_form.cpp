// The purchase-price form: typing, saving, deleting all and importing through the grid, with
// scripted answers to every question and file dialog.
#include "administration/ui/einkaufspreise_form.h"
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/grid.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "einkaufspreise_fixture.h"
#include "support/mask_rows.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace administration;
using administration::ui::TForm010;

namespace {

// Builds on the purchase-price data, then sets the globals the form reads: DBK, the maker's
// customer as text and as a number, and the definitions. Only then does it create TForm010 with no
// parent, so the form sees these tables and keys when it loads.
class FormTest : public testsupport::EinkaufspreisTest {
protected:
    void SetUp() override
    {
        EinkaufspreisTest::SetUp();
        DBK = data.db();
        KDIDStr_Halvex = QStringLiteral("1");
        KDID_Halvex = 1;
        Read_DefinitionSet();
        form = administration::ui::AdminForm::create<TForm010>(nullptr);
        // Creating the form shows a message; discarding it lets each test count only the dialogs
        // it causes.
        dialogs.shown.clear(); // the message about the mask the test data do not hold
    }
    void TearDown() override
    {
        // The form is deleted before the globals it reads are cleared. When the form is already
        // gone, data() is null and deleting null does nothing.
        delete form.data();
        core::definitions().clear();
        KDIDStr_Halvex.clear();
        KDID_Halvex = 0;
        DBK.reset();
        EinkaufspreisTest::TearDown();
    }
    // Grid row of an article.
    int rowOf(int artId) const
    {
        // Takes the index in the form's cell data as the grid row, the same way the form's own
        // snapshots line up with the grid.
        const auto& cells = form->cellData();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].WArtID == artId)
                return int(i);
        ADD_FAILURE() << "article " << artId << " not listed";
        return 0;
    }
    // Column 4 is the purchase price, 1 the article number and 3 the gross price. A cell without
    // an item reads as empty.
    QString cell(int artId, int column = 4) const
    {
        const QTableWidgetItem* item = form->grid()->item(rowOf(artId), column);
        return item ? item->text() : QString();
    }
    // Opens the editor of the article's price cell and types into it, without Enter.
    QLineEdit* type(int artId, const QString& text)
    {
        form->grid()->setCurrentCell(rowOf(artId), 4);
        // Starts editing only when no editor is open yet, so calling type twice on the same cell
        // reuses the open editor.
        if (!form->grid()->openEditor())
            form->grid()->editItem(form->grid()->item(rowOf(artId), 4));
        QLineEdit* editor = form->grid()->openEditor();
        if (!editor) {
            ADD_FAILURE() << "no editor";
            return nullptr;
        }
        // Selecting everything first makes the typed text replace the cell. keyClicks goes through
        // the editor's key filter, and no Enter is sent, so the text stays uncommitted in the
        // editor.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    QString writeFile(const QByteArray& bytes)
    {
        // Always the same name in the test's own temporary folder. Opening write-only replaces any
        // earlier content, and the path is what the scripted file dialog hands back.
        const QString path = dir.filePath(QStringLiteral("preise.csv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // A QPointer, so it becomes null when the form deletes itself after a successful save.
    QPointer<TForm010> form;
    QTemporaryDir dir;
};

// The grid holds the same five articles as the list. Selecting column 2 moves the current cell
// back to column 4, the only editable column.
TEST_F(FormTest, TheGridListsTheArticlesWithTheirPricesAndOnlyColumnFourIsEditable)
{
    ASSERT_EQ(form->grid()->rowCount(), 5);
    EXPECT_EQ(cell(10, 1), QStringLiteral("A-100"));
    EXPECT_EQ(cell(10, 3), QStringLiteral("12,50"));
    EXPECT_EQ(cell(10), QStringLiteral("7,25"));
    EXPECT_EQ(cell(11, 3), QString());
    EXPECT_EQ(cell(11), QStringLiteral("9,00"));
    EXPECT_EQ(form->grid()->currentColumn(), 4);
    EXPECT_FALSE(form->grid()->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(form->grid()->item(0, 4)->flags() & Qt::ItemIsEditable);
    form->grid()->setCurrentCell(1, 2);
    EXPECT_EQ(form->grid()->currentColumn(), 4);
}

// The text is still inside the open editor when the button is pressed, and it is still stored.
// After saving, the form either closes or hides.
TEST_F(FormTest, AValueStillOpenInTheEditorIsSavedByButton01)
{
    QLineEdit* editor = type(12, QStringLiteral("1234,5"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("1234,5"));
    form->button(QStringLiteral("Button01"))->click();
    EXPECT_EQ(purchasePrices(), QStringList({"10=7,25", "11=9", "12=1234,5", "14=100", "15=5"}));
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

TEST_F(FormTest, TheKeyFilterAdmitsOnlyDigitsSignsAndTheDecimalSeparatorAndEnterFormats)
{
    // The letters and the dot are filtered out as they are typed: the dot is the grouping
    // separator, so "1a2.3,5x" becomes "123,5".
    QLineEdit* editor = type(12, QStringLiteral("1a2.3,5x"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("123,5"));
    // Enter commits the text and formats it as "123,50"; processEvents is needed before the cell
    // shows that.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text after the key
    EXPECT_EQ(cell(12), QStringLiteral("123,50"));
    // Reading it back into the editor and saving stores it.
    ASSERT_TRUE(form->Speichere_Preise());
    EXPECT_TRUE(purchasePrices().contains(QStringLiteral("12=123,5")));
    // After saving, the snapshot holds the formatted cell text rather than the stored number.
    EXPECT_EQ(form->cellData()[std::size_t(rowOf(12))].WEK, QStringLiteral("123,50"));
}

// The refusal message names the article by its number. The grid selects the offending row, the bad
// text stays in the cell, and no TPreis row changes.
TEST_F(FormTest, ACellThatIsNoNumberIsRefusedNamingTheArticleAndTheFormStaysOpen)
{
    const QStringList before = priceTable();
    type(11, QStringLiteral("1,2,3"));
    form->button(QStringLiteral("Button01"))->click();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(priceTable(), before);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("A-200"))) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(form->grid()->currentRow(), rowOf(11));
    EXPECT_EQ(cell(11), QStringLiteral("1,2,3"));
}

TEST_F(FormTest, DeleteAllAsksFirst)
{
    const QStringList others = otherPrices();
    // The first scripted answer declines, so all four active EK rows (10, 11, 14, 15) stay. The
    // second accepts, clearing the database rows, the cells and the snapshots.
    dialogs.answers = {false};
    form->button(QStringLiteral("Button89"))->click();
    EXPECT_EQ(purchasePrices().size(), 4);
    EXPECT_EQ(cell(10), QStringLiteral("7,25"));

    dialogs.answers = {true};
    form->button(QStringLiteral("Button89"))->click();
    EXPECT_TRUE(purchasePrices().isEmpty());
    EXPECT_EQ(otherPrices(), others);
    EXPECT_EQ(cell(10), QString());
    EXPECT_EQ(cell(11), QString());
    EXPECT_TRUE(form->cellData()[std::size_t(rowOf(10))].WEK.isEmpty());
}

TEST_F(FormTest, ImportReplacesThePricesAndReloadsTheColumnByArticle)
{
    // The semicolon file has a header line and CRLF line ends. "1.000" reads as 1000 through
    // grouping. LB-1 gets a price although the grid does not list it. The import replaces all of
    // the maker's EK prices, so 11 and 15 lose theirs, and the typed 77 is discarded.
    type(12, QStringLiteral("77")); // an unsaved edit is replaced by the import's prices
    dialogs.answers = {true};
    dialogs.files = {writeFile("ArtNr;Preis\r\nA-100;5\r\nB-100;1.000\r\nLB-1;3\r\n")};
    form->button(QStringLiteral("Button88"))->click();
    ASSERT_EQ(dialogs.shown.size(), 2u); // the question and the file dialog
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("openFile"));
    EXPECT_EQ(purchasePrices(), QStringList({"10=5", "12=1000", "14=3"}));
    // The second article numbered A-100 (13) has no price of its own and stays empty.
    EXPECT_EQ(cell(10), QStringLiteral("5,00"));
    EXPECT_EQ(cell(13), QString());
    EXPECT_EQ(cell(11), QString());
    EXPECT_EQ(cell(12), QStringLiteral("1.000,00"));
    for (int artId : {10, 11, 12, 13})
        EXPECT_EQ(form->cellData()[std::size_t(rowOf(artId))].WEK, cell(artId));
}

TEST_F(FormTest, ImportRefusedOrCancelledChangesNothing)
{
    const QStringList before = priceTable();
    dialogs.answers = {true};
    // An empty path stands for a cancelled file dialog: nothing is written and the cells stay.
    dialogs.files = {QString()};
    form->button(QStringLiteral("Button88"))->click();
    EXPECT_EQ(priceTable(), before);
    EXPECT_EQ(cell(10), QStringLiteral("7,25"));

    dialogs.shown.clear();
    dialogs.answers = {true};
    dialogs.files = {writeFile("h\nA-100;5\nB-100;5;Rest\n")};
    form->button(QStringLiteral("Button88"))->click();
    EXPECT_EQ(priceTable(), before);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_TRUE(dialogs.shown[2].text.contains(QStringLiteral("Zeile 3"))) << dialogs.shown[2].text.toStdString();
    EXPECT_EQ(cell(10), QStringLiteral("7,25"));
}

TEST_F(FormTest, AFileWithoutAPriceKeepsThePricesAndTheFormSaysWhy)
{
    const QStringList before = priceTable();
    dialogs.answers = {true};
    dialogs.files = {writeFile("ArtNr;Preis\r\nNICHTDA;5\r\n")};
    // A real mouse click. The counts in the message include the header as a read line and NICHTDA
    // as the unknown article number.
    QTest::mouseClick(form->button(QStringLiteral("Button88")), Qt::LeftButton);
    EXPECT_EQ(priceTable(), before);
    ASSERT_EQ(dialogs.shown.size(), 3u); // the question, the file dialog and the message
    EXPECT_EQ(dialogs.shown[2].text, QStringLiteral("Die Datei enthält keine Preiszeile, die übernommen werden kann. "
                                                    "Die Einkaufspreise sind unverändert.\n\n"
                                                    "Gelesene Zeilen: 2\n"
                                                    "Preiszeilen mit unbekannter Artikelnummer: 1"));
    EXPECT_EQ(cell(10), QStringLiteral("7,25"));
    EXPECT_EQ(cell(11), QStringLiteral("9,00"));
}

TEST_F(FormTest, BackAsksAboutUnsavedPricesAndLaterActivationsKeepThem)
{
    type(12, QStringLiteral("4"));
    // Commits the typed 4 into the cell without saving. FormActivate then keeps the cell rather
    // than reading the prices from the database again.
    form->grid()->commitOpenEditor();
    // An activation after a message box or a file dialog must not read the grid again.
    form->FormActivate();
    EXPECT_EQ(cell(12), QStringLiteral("4"));

    // Scripting the answer yes to the unsaved-data question makes Button80 save before leaving.
    dialogs.answers = {true};
    form->button(QStringLiteral("Button80"))->click();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Die Daten wurden verändert! Sollen diese gespeichert werden?"));
    EXPECT_TRUE(purchasePrices().contains(QStringLiteral("12=4")));
}

// The demo mask: caption, labels, column headings and the frame's button row.
TEST_F(FormTest, TheDemoMaskCaptionsTheFormInTheCurrentLanguage)
{
    // The form is built again with the demo masks and grid layouts loaded and language 2, so this
    // time no message about a missing mask appears.
    delete form.data();
    Read_Masken(false);
    Read_Grid();
    liLanguageID = 2;
    form = administration::ui::AdminForm::create<TForm010>(nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Manage purchase prices"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Your prices"));
    EXPECT_EQ(form->grid()->horizontalHeaderItem(4)->text(), QStringLiteral("Purchase price"));
    EXPECT_TRUE(form->grid()->isColumnHidden(0));
    EXPECT_EQ(form->button(QStringLiteral("Button01"))->text(), QStringLiteral("&Save"));
    // Button80 sits 155 pixels to the right of Button01.
    EXPECT_EQ(form->button(QStringLiteral("Button80"))->x(), form->button(QStringLiteral("Button01"))->x() + 155);
    EXPECT_EQ(form->grid()->rowCount(), 5);
    // The two buttons beside the frame's row keep their places and take caption and width
    // from the mask; every button's caption fits it.
    const std::pair<const char*, const char*> beside[] = {{"Button88", "&Import prices from file"},
                                                          {"Button89", "&Delete all purchase prices"}};
    for (const auto& [name, caption] : beside)
        EXPECT_EQ(form->button(QString::fromLatin1(name))->text(), QString::fromUtf8(caption));
    EXPECT_EQ(form->button(QStringLiteral("Button89"))->x(), 340);
    EXPECT_EQ(form->button(QStringLiteral("Button88"))->x(), 540);
    for (const char* name : {"Button01", "Button80", "Button88", "Button89"}) {
        QPushButton* b = form->button(QString::fromLatin1(name));
        // Each caption without its ampersand, plus 12 pixels, must fit within the button's width.
        EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 12, b->width()) << name;
    }
    // The form, the masks and the language are reset here; TearDown then deletes a null pointer.
    delete form.data();
    testsupport::clearMasks();
    liLanguageID = 0;
}

} // namespace
