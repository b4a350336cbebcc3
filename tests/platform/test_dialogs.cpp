// The dialog seam: the installed answerer, the scripted one for tests, the Qt boxes and the
// event boundary that shows escaped exceptions.
#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>

using namespace platform;

namespace {

TEST(DialogSeam, ScopedInstallationRestoresThePreviousSeam)
{
    Dialogs* const before = &dialogs();
    ScriptedDialogs outer;
    {
        ScopedDialogs installOuter(outer);
        EXPECT_EQ(&dialogs(), &outer);
        ScriptedDialogs inner;
        {
            ScopedDialogs installInner(inner);
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &outer);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(DialogSeam, TheDefaultWritesToStderrAndAnswersNo)
{
    Dialogs* previous = setDialogs(nullptr);
    ASSERT_NE(dynamic_cast<StderrDialogs*>(&dialogs()), nullptr);
    testing::internal::CaptureStderr();
    dialogs().message(QStringLiteral(" Fehlermeldung "), QStringLiteral("Datei fehlt"));
    const bool answer = dialogs().question(QStringLiteral("Frage"), QStringLiteral("Speichern?"));
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(answer);
    EXPECT_NE(written.find("Fehlermeldung: Datei fehlt"), std::string::npos) << written;
    EXPECT_NE(written.find("Speichern?"), std::string::npos) << written;
    EXPECT_TRUE(dialogs().openFile(QStringLiteral("t"), QStringLiteral("/"), QString()).isEmpty());
    testing::internal::CaptureStderr();
    EXPECT_EQ(dialogs().choose(QStringLiteral("Vantiko"), QStringLiteral("Kein Datenordner."),
                               {QStringLiteral("Wählen"), QStringLiteral("Beenden")}),
              -1);
    const std::string chosen = testing::internal::GetCapturedStderr();
    EXPECT_NE(chosen.find("Vantiko: Kein Datenordner. (Wählen / Beenden"), std::string::npos) << chosen;
    EXPECT_TRUE(dialogs().openFolder(QStringLiteral("t"), QStringLiteral("/")).isEmpty());
    setDialogs(previous);
}

// In a process of its own: with SIGPIPE's action set to `action` and stderr a pipe whose reader
// has gone or closed, a message and a line are written; the process then ends with 0 when the
// signal is neither blocked nor pending and its action is still `action`.
[[noreturn]] void writeWhereNobodyReads(void (*action)(int), bool brokenPipe)
{
    std::signal(SIGPIPE, action);
    int ends[2] = {-1, -1};
    if (brokenPipe && ::pipe(ends) == 0) {
        ::close(ends[0]);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
    } else {
        ::close(STDERR_FILENO);
    }
    dialogs().message(QStringLiteral(" Fehlermeldung "), QStringLiteral("Datei fehlt"));
    writeLineToStderr(QStringLiteral("Übertragung abgebrochen"));
    sigset_t blocked;
    sigset_t pending;
    struct sigaction now { };
    ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    ::sigpending(&pending);
    ::sigaction(SIGPIPE, nullptr, &now);
    std::_Exit(sigismember(&blocked, SIGPIPE) == 0 && sigismember(&pending, SIGPIPE) == 0 && now.sa_handler == action ? 0 : 1);
}

// A line that cannot be written (a pipe whose reader has gone, a closed stderr) is lost and the
// program goes on: SIGPIPE neither ends it nor stays pending, and what a program started
// afterwards inherits (the signal's action, the mask) is as it was, an ignored SIGPIPE included.
TEST(DialogSeam, AMessageThatCannotBeWrittenIsLostAndTheProgramGoesOn)
{
    for (const auto action : {SIG_DFL, SIG_IGN}) {
        for (const bool brokenPipe : {true, false}) {
            SCOPED_TRACE(std::string(action == SIG_IGN ? "SIGPIPE ignored, " : "") + (brokenPipe ? "broken pipe" : "closed"));
            EXPECT_EXIT(writeWhereNobodyReads(action, brokenPipe), ::testing::ExitedWithCode(0), "");
        }
    }
}

TEST(ScriptedDialogs, RecordsWhatIsShownAndAnswersFromItsQueues)
{
    ScriptedDialogs scripted;
    scripted.answers = {true};
    scripted.files = {QStringLiteral("/tmp/preise.csv")};
    ScopedDialogs install(scripted);

    dialogs().message(QStringLiteral("T1"), QStringLiteral("M1"));
    EXPECT_TRUE(dialogs().question(QStringLiteral("T2"), QStringLiteral("Q1")));
    EXPECT_FALSE(dialogs().question(QStringLiteral("T3"), QStringLiteral("Q2"))); // queue empty: No
    EXPECT_EQ(dialogs().openFile(QStringLiteral("T4"), QStringLiteral("/home"), QStringLiteral("*.csv")),
              QStringLiteral("/tmp/preise.csv"));
    EXPECT_TRUE(dialogs().openFile(QStringLiteral("T5"), QStringLiteral("/home"), QString()).isEmpty());

    ASSERT_EQ(scripted.shown.size(), 5u);
    EXPECT_EQ(scripted.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(scripted.shown[0].title, QStringLiteral("T1"));
    EXPECT_EQ(scripted.shown[0].text, QStringLiteral("M1"));
    EXPECT_EQ(scripted.shown[2].kind, QStringLiteral("question"));
    EXPECT_EQ(scripted.shown[2].text, QStringLiteral("Q2"));
    EXPECT_EQ(scripted.shown[3].kind, QStringLiteral("openFile"));
    EXPECT_EQ(scripted.shown[3].text, QStringLiteral("/home"));
}

TEST(QtDialogs, BoxesShowDatabaseTextsAsPlainText)
{
    const auto box =
        QtDialogs::createBox(nullptr, QStringLiteral(" Fehlermeldung "), QStringLiteral("<b>Preis</b> fehlt"), false);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("<b>Preis</b> fehlt"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral(" Fehlermeldung "));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);

    const auto question = QtDialogs::createBox(nullptr, QStringLiteral("Frage"), QStringLiteral("Speichern?"), true);
    EXPECT_EQ(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(static_cast<QAbstractButton*>(question->defaultButton()), question->button(QMessageBox::Yes));
    EXPECT_EQ(question->escapeButton(), question->button(QMessageBox::No));
}

TEST(QtDialogs, QuestionAnswersWhatTheUserClicked)
{
    QtDialogs qt;
    for (const auto& [button, expected] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
        // Clicks the button as soon as the box is up (offscreen, so nothing waits for a person).
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [&, button = button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(button)->click();
        });
        clicker.start(10);
        EXPECT_EQ(qt.question(QStringLiteral("Frage"), QStringLiteral("Speichern?")), expected);
    }
}

// A choice as a person meets it: a button per option, the first the default (Return), the
// marked letter with Alt, Escape the last; a box closed by its window frame chooses none.
TEST(QtDialogs, AChoiceAnswersTheButtonPressed)
{
    const QStringList options{QStringLiteral("&Datenordner wählen …"), QStringLiteral("Mit den &Beispieldaten beginnen"),
                              QStringLiteral("B&eenden")};
    struct Case {
        const char* what;
        std::function<void(QMessageBox*)> press;
        int chosen;
    };
    const Case cases[] = {
        {"Return", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, 0},
        {"Alt+B", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_B, Qt::AltModifier); }, 1},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, 2},
        {"closed", [](QMessageBox* box) { box->close(); }, -1},
    };
    QtDialogs qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList shown;
        QString text;
        bool stayedOpen = false;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow())
                return;
            presser.stop();
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                shown.append(button->text());
            c.press(box);
            // A button pressed by its letter is let go a moment later. A box the key does not
            // close is closed here, so that the call comes back.
            const QPointer<QMessageBox> pressed = box;
            if (!QTest::qWaitFor([&] { return !pressed || !pressed->isVisible(); }, 10000)) {
                stayedOpen = true;
                pressed->done(-1);
            }
        });
        presser.start(10);
        EXPECT_EQ(qt.choose(QStringLiteral("Vantiko"), QStringLiteral("Es ist kein Datenordner eingestellt."), options),
                  c.chosen);
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(text, QStringLiteral("Es ist kein Datenordner eingestellt."));
        shown.sort();
        QStringList expected = options;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

// The folder dialog as a person uses it: the folder's path typed, then Return.
TEST(QtDialogs, AFolderIsChosenByTypingItsPath)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QtDialogs qt;
    bool stayedOpen = false;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || !dialog->isActiveWindow())
            return;
        typist.stop();
        name->setFocus();
        QTest::keyClicks(name, folder);
        QTest::keyClick(name, Qt::Key_Return);
        // A dialog that does not take the folder is closed, so that the call comes back.
        const QPointer<QFileDialog> typed = dialog;
        if (!QTest::qWaitFor([&] { return !typed || !typed->isVisible(); }, 10000)) {
            stayedOpen = true;
            typed->reject();
        }
    });
    typist.start(10);
    EXPECT_EQ(qt.openFolder(QStringLiteral("Datenordner wählen"), root.path()), folder);
    EXPECT_FALSE(stayedOpen);
}

// The window that owns a box may be closed while the box is open (its loop runs the events that
// do it): the box goes with it, once, and the call comes back as "No".
TEST(QtDialogs, AParentDestroyedWhileTheBoxIsOpenTakesTheBoxAlong)
{
    for (const bool question : {false, true}) {
        auto* parent = new QWidget;
        QtDialogs qt(parent);
        QPointer<QMessageBox> shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box;
                delete std::exchange(parent, nullptr);
            }
        });
        closer.start(10);
        if (question)
            EXPECT_FALSE(qt.question(QStringLiteral("Frage"), QStringLiteral("Speichern?")));
        else
            qt.message(QStringLiteral("Hinweis"), QStringLiteral("Gespeichert"));
        EXPECT_EQ(parent, nullptr) << "the box was never shown";
        EXPECT_TRUE(shown.isNull());
        delete parent;
    }
}

TEST(QtDialogs, PipeFormFiltersBecomeQtFilters)
{
    EXPECT_EQ(QtDialogs::qtFilter(QStringLiteral("Bilder|*.jpg;*.bmp|Alle Dateien|*.*")),
              QStringLiteral("Bilder (*.jpg *.bmp);;Alle Dateien (*)"));
    EXPECT_EQ(QtDialogs::qtFilter(QStringLiteral("CSV (*.csv);;Alle (*)")), QStringLiteral("CSV (*.csv);;Alle (*)"));
    EXPECT_EQ(QtDialogs::qtFilter(QString()), QString());
}

TEST(EventBoundary, AnEscapedExceptionIsShownAndTheProgramGoesOn)
{
    ScriptedDialogs scripted;
    ScopedDialogs install(scripted);
    const bool handled = deliverShowingErrors([]() -> bool { throw std::runtime_error("Preis für Ä fehlt"); });
    EXPECT_FALSE(handled);
    ASSERT_EQ(scripted.shown.size(), 1u);
    EXPECT_EQ(scripted.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(scripted.shown[0].title, QStringLiteral(" Fehlermeldung "));
    EXPECT_EQ(scripted.shown[0].text, QStringLiteral("Preis für Ä fehlt"));

    EXPECT_TRUE(deliverShowingErrors([] { return true; }));
    EXPECT_EQ(scripted.shown.size(), 1u);
}

} // namespace
