// The main road in each language of the demo, as a new user walks it: main menu, project list,
// a new project, its customer, the configurator with example A's first three choices, the print
// selection and the preview. Every caption, list item, grid heading and printed label on the way
// is read from the widgets and the composed pages; none may be in the other language or a
// placeholder. Qt's own dialogs on the way (a question, the file dialog) are real ones.
#include "administration/admin_forms_fixture.h"
#include "administration/ui/form002.h"
#include "administration/ui/form003.h"
#include "administration/ui/form005.h"
#include "administration/ui/install.h"
#include "configurator/ui/form006.h"
#include "core/base/globals.h"
#include "core/navigation.h"
#include "core/ui/form001.h"
#include "platform/language.h"
#include "platform/settings_file.h"
#include "platform/ui/page_preview.h"
#include "platform/ui/qt_dialogs.h"
#include "printout/ui/form008.h"
#include "support/program_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A text as it reads: without the accelerator mark, the blanks around it and a closing colon.
QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

using admintest::shown;

// Every text a person reads in the window: its title, labels, buttons, group titles, tabs, list
// items and grid headings (not the grid's data).
QStringList textsOf(QWidget* window)
{
    QStringList out{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            out << g->title();
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i);
        else if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                out << list->item(i)->text();
        else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->horizontalHeaderItem(c) && !grid->isColumnHidden(c))
                    out << grid->horizontalHeaderItem(c)->text();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->verticalHeaderItem(r))
                    out << grid->verticalHeaderItem(r)->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i);
    }
    return out;
}

// Answers Qt's modal boxes while a click runs: records the texts of each and presses the button
// of the role asked for; a file dialog is cancelled, or given `saveAs` when there is one.
class ModalWatcher {
public:
    explicit ModalWatcher(QMessageBox::ButtonRole answer = QMessageBox::NoRole)
        : answer_(answer)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { respond(); });
        timer_.start();
    }
    QStringList texts;
    QString saveAs;
    int boxes = 0;
    int fileDialogs = 0;

private:
    void respond()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++boxes;
            texts << textsOf(box);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == answer_) {
                    b->click();
                    return;
                }
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++fileDialogs;
            texts << textsOf(dialog);
            if (saveAs.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(saveAs);
                static_cast<QDialog*>(dialog)->accept();
            }
        }
    }
    QMessageBox::ButtonRole answer_;
    QTimer timer_;
};

struct Language {
    const char* setting; // the name the installation hands over
    int spid;
    int other;
    QStringList qtWordsOfTheOther; // Qt's own texts that may only appear in the other language
};

class MainRoad : public testsupport::ProgramStartTest {
protected:
    void TearDown() override
    {
        if (main) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != main && w->isVisible())
                    w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            main->closeForTest();
            delete main;
            main = nullptr;
        }
        administration::ui::uninstallForms();
        core::registerForm(configurator::kFormNr, {});
        platform::setProgramLanguage(QLocale::German);
        ProgramStartTest::TearDown();
    }

    // The words of the other language: its texts that differ from every text of this one.
    QSet<QString> foreignWords(const Language& l)
    {
        const char* sql[] = {
            "SELECT MIFeldData FROM TMaskenFeldInhalt WHERE SPID=%1",
            "SELECT TXTBez FROM TText WHERE TXTSprache=%1",
            "SELECT DDTXTBez FROM TDatenDefinitionText WHERE SPID=%1",
        };
        auto words = [&](int spid) {
            QSet<QString> out;
            for (const char* s : sql)
                for (platform::Recordset rs = data.db()->openRecordset(QString::fromUtf8(s).arg(spid)); !rs.eof();
                     rs.moveNext())
                    out.insert(plain(rs.field(0)
                                         .toText()
                                         .replace(QStringLiteral("{PAGE}"), QStringLiteral("1"))
                                         .replace(QStringLiteral("{NUMPAGES}"), QStringLiteral("1"))));
            return out;
        };
        QSet<QString> foreign = words(l.other) - words(l.spid);
        for (const QString& w : l.qtWordsOfTheOther)
            foreign.insert(plain(w));
        foreign.remove(QString());
        return foreign;
    }

    // `captions` are the program's own texts, no data: in English they hold no German letter.
    void expectNoForeignText(const char* where, const QStringList& texts, const QSet<QString>& foreign, bool captions = true)
    {
        SCOPED_TRACE(where);
        EXPECT_FALSE(texts.isEmpty());
        static const QRegularExpression germanLetter(QStringLiteral("[äöüÄÖÜß]"));
        for (const QString& t : texts) {
            EXPECT_FALSE(foreign.contains(plain(t))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("? ? ?"))) << t.toStdString();
            if (captions && liLanguageID == 2) {
                EXPECT_FALSE(t.contains(germanLetter)) << t.toStdString();
            }
        }
    }
    // With WALK_PICTURES set to a folder, each window on the way is kept there as a picture.
    static void keepPicture(QWidget* window, const char* name)
    {
        const QString folder = qEnvironmentVariable("WALK_PICTURES");
        if (!folder.isEmpty())
            window->grab().save(folder + QLatin1Char('/') + QString::number(liLanguageID) + QLatin1Char('-')
                                + QLatin1String(name) + QStringLiteral(".png"));
    }

    static void clickMenu(QMenuBar* bar, QMenu* menu, QAction* item)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    static void click(QWidget* form, const char* name)
    {
        auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void type(QLineEdit* e, const QString& text)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    void walk(const Language& l);

    TForm001* main = nullptr;
    platform::QtDialogs qtDialogs;
};

void MainRoad::walk(const Language& l)
{
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("Language"), QString::fromUtf8(l.setting)));
    platform::ScopedDialogs real(qtDialogs);
    const QSet<QString> foreign = foreignWords(l);
    ASSERT_FALSE(foreign.isEmpty());

    main = new TForm001;
    administration::ui::installForms(main);
    configurator::ui::installForm006(main);
    printout::ui::registerPrintoutForm(main);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ASSERT_EQ(liLanguageID, l.spid);

    QStringList menuTexts{main->windowTitle()};
    for (QAction* a : main->menuBar()->actions()) {
        menuTexts << a->text();
        if (a->menu())
            for (QAction* item : a->menu()->actions())
                menuTexts << item->text();
    }
    expectNoForeignText("main menu", menuTexts, foreign);

    // Project list -> new project.
    clickMenu(main->menuBar(), main->Projekte1, main->Projekte_verwalten1);
    auto* list = shown<administration::ui::TForm002>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    expectNoForeignText("project list", textsOf(list), foreign);
    keepPicture(list, "project-list");
    click(list, "Button02");

    auto* project = shown<administration::ui::TForm003>();
    ASSERT_NE(project, nullptr);
    expectNoForeignText("project", textsOf(project), foreign);
    keepPicture(project, "project");
    type(project->Edit2, QStringLiteral("Walk hall"));
    type(project->Edit5, QStringLiteral("R. Walker"));
    click(project, "Button01");

    auto* customer = shown<administration::ui::TForm005>();
    ASSERT_NE(customer, nullptr);
    expectNoForeignText("customer", textsOf(customer), foreign);
    keepPicture(customer, "customer");
    type(customer->Edit2, QStringLiteral("Walk Ltd"));
    click(customer, "Button01");

    // The configurator: example A's first three choices, each read as the lists show it.
    auto* configurator = shown<configurator::ui::TForm006>();
    ASSERT_NE(configurator, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(configurator));
    EXPECT_TRUE(configurator->windowTitle().contains(QStringLiteral("Walk hall")))
        << configurator->windowTitle().toStdString();
    const char* lists[] = {"VerdrahtungListBox", "SchutzartListBox", "WattageListBox"};
    const int choices[] = {1, 0, 0}; // 5x1,5 (second), IP20, 1x58W
    for (int i = 0; i < 3; ++i) {
        auto* box = configurator->findChild<QListWidget*>(QString::fromLatin1(lists[i]));
        ASSERT_NE(box, nullptr) << lists[i];
        ASSERT_GT(box->count(), choices[i]) << lists[i] << " is empty";
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(choices[i])).center());
        QCoreApplication::processEvents();
    }
    const QStringList configured = textsOf(configurator);
    expectNoForeignText("configurator", configured, foreign);
    keepPicture(configurator, "configurator");

    // Back to the main menu; the question whether to save the band is a real one, answered No.
    {
        ModalWatcher watcher(QMessageBox::NoRole);
        click(configurator, "Button80");
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectNoForeignText("question on leaving",
                            watcher.texts.isEmpty() ? QStringList{QStringLiteral("-")} : watcher.texts, foreign);
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    // Print selection -> the preview of the demo project with its bands.
    clickMenu(main->menuBar(), main->Ausgabe1, main->Projekt_drucken1);
    auto* selection = shown<administration::ui::TForm007>();
    ASSERT_NE(selection, nullptr);
    expectNoForeignText("print selection", textsOf(selection), foreign);
    keepPicture(selection, "print-selection");
    const auto rows = selection->StringGrid1->findItems(QStringLiteral("Logistikhalle Nord"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    selection->StringGrid1->setCurrentItem(rows.front());
    click(selection, "Button01");

    auto* printout = shown<TForm008>();
    ASSERT_NE(printout, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(printout));
    QTRY_VERIFY(printout->compositions() == 1);
    expectNoForeignText("preview", textsOf(printout), foreign);
    keepPicture(printout, "preview");
    const platform::PageCanvas& canvas = printout->canvas();
    QStringList printed{canvas.footerText(canvas.footer().left, 0), canvas.footerText(canvas.footer().centre, 0),
                        canvas.footerText(canvas.footer().right, 0)};
    for (int p = 0; p < canvas.pageCount(); ++p)
        for (const platform::PageOp& op : canvas.page(p).ops)
            if (op.kind == platform::PageOp::Text || op.kind == platform::PageOp::TextRight)
                printed << op.text;
    // The pages carry the demo's German addresses and names: only the labels are checked.
    expectNoForeignText("printed pages", printed, foreign, false);

    // The file dialog of the PDF output is Qt's own, in the program's language.
    ModalWatcher watcher;
    if (const QString folder = qEnvironmentVariable("WALK_PICTURES"); !folder.isEmpty())
        watcher.saveAs = folder + QLatin1Char('/') + QString::number(liLanguageID) + QStringLiteral("-printout.pdf");
    QComboBox* printers = printout->printers();
    printers->setCurrentIndex(printers->count() - 1);
    click(printout, "Button02");
    EXPECT_EQ(watcher.fileDialogs, 1);
    expectNoForeignText("file dialog", watcher.texts, foreign);
}

const QStringList qtEnglish{QStringLiteral("&Yes"),       QStringLiteral("&No"),
                            QStringLiteral("Cancel"),     QStringLiteral("&Save"),
                            QStringLiteral("Save"),       QStringLiteral("Look in:"),
                            QStringLiteral("File name:"), QStringLiteral("Files of type:"),
                            QStringLiteral("Page 1"),     QStringLiteral("Page 2"),
                            QStringLiteral("Back"),       QStringLiteral("Forward")};
const QStringList qtGerman{QStringLiteral("&Ja"),        QStringLiteral("&Nein"),
                           QStringLiteral("Abbrechen"),  QStringLiteral("S&peichern"),
                           QStringLiteral("Speichern"),  QStringLiteral("Suchen in:"),
                           QStringLiteral("Dateiname:"), QStringLiteral("Dateien des Typs:"),
                           QStringLiteral("Seite 1"),    QStringLiteral("Seite 2"),
                           QStringLiteral("Zurück"),     QStringLiteral("Vor")};

TEST_F(MainRoad, InEnglishNothingIsGermanOrAPlaceholder)
{
    walk({"English", 2, 1, qtGerman});
}

TEST_F(MainRoad, InGermanNothingIsEnglishQtsOwnTextsIncluded)
{
    walk({"Deutsch", 1, 2, qtEnglish});
}

} // namespace
