// The printout form: composed once after it is shown, a picture of page 1, PDF output without
// a printer, the band list empty after leaving, and an error the composition ends with shown.
#include "printout/ui/form008.h"
#include "printout_fixture.h"

#include "core/navigation.h"
#include "platform/language.h"
#include "platform/ui/page_preview.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <string_view>

using namespace testsupport;

class Form008 : public PrintoutTest { };

TEST_F(Form008, ComposesOnceShowsPageOneAndWritesAPdf)
{
    const int b = addBand(1, QStringLiteral("1500-158-GT-RIR"));
    addLine(b, 1, QStringLiteral("Einheit"), 3, 3, 198.415);
    auto* form = new TForm008;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->compositions(), 1);
    EXPECT_NE(FirstPLB, nullptr);
    form->FormActivate();
    QTest::qWait(20);
    EXPECT_EQ(form->compositions(), 1) << "a later activation does not compose again";
    EXPECT_GE(form->canvas().pageCount(), 1);
    EXPECT_FALSE(form->canvas().updating());

    // The PDF file is always in the list.
    QComboBox* printers = form->printers();
    EXPECT_EQ(printers->itemText(printers->count() - 1), TForm008::pdfEntry());

    // A picture of page 1: the size of the page (the paper of the printer shown first) at the
    // zoom, and not blank.
    const QImage shot = form->preview()->widget()->grab().toImage();
    EXPECT_GE(shot.width(), int(form->canvas().pageWidth() * form->preview()->dotsPerMm()));
    EXPECT_GE(shot.height(), int(form->canvas().pageHeight() * form->preview()->dotsPerMm()));
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 500);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("aus.pdf"));
    dialogs.files.push_back(pdf);
    printers->setCurrentIndex(printers->count() - 1);
    form->button(QStringLiteral("Button02"))->click();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(dialogs.shown.back().kind, QStringLiteral("saveFile"));

    core::pushForm(7);
    form->button(QStringLiteral("Button81"))->click();
    EXPECT_EQ(FirstPLB, nullptr) << "the band list is empty after leaving";
    QTest::qWait(20);
}

// The composition after the first show runs as an event handler: a database error it ends
// with is shown with its code, and the form stays.
TEST_F(Form008, AnErrorEndingTheCompositionIsShownAndTheFormStays)
{
    // The engine refuses to start the composition's read transaction.
    sqlite3_set_authorizer(
        DBK->handle(),
        [](void*, int action, const char* what, const char*, const char*, const char*) {
            return action == SQLITE_TRANSACTION && what && std::string_view(what) == "BEGIN" ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
    dialogs.shown.clear();
    auto* form = new TForm008;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->compositions(), 1);
    sqlite3_set_authorizer(DBK->handle(), nullptr, nullptr);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().title, QStringLiteral("Vantiko"));
    EXPECT_EQ(dialogs.shown.back().text.section(QLatin1Char('\n'), 0, 0), QString::number(SQLITE_AUTH));
    EXPECT_TRUE(form->isVisible());
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Without a database there is nothing to compose: the form says so in the program's language.
TEST_F(Form008, WithoutADatabaseTheFormSaysSoInTheProgramsLanguage)
{
    const auto db = DBK;
    const struct {
        QLocale::Language language;
        const char *title, *text;
    } cases[] = {{QLocale::German, "Fehler", "Keine Datenbank geöffnet."},
                 {QLocale::English, "Error", "No database is open."}};
    for (const auto& c : cases) {
        platform::setProgramLanguage(c.language);
        DBK.reset();
        dialogs.shown.clear();
        auto* form = new TForm008;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QTRY_COMPARE(form->compositions(), 1);
        DBK = db;
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().title.toStdString(), c.title);
        EXPECT_EQ(dialogs.shown.back().text.toStdString(), c.text);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    platform::setProgramLanguage(QLocale::German);
}
