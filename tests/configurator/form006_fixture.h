#pragma once
// The configurator window opened through the navigation on the demo project without bands, and
// what a person does there: clicks on list items, on labels and arrows, typing into edits.
#include "optionskette_fixture.h"

#include "configurator/ui/form006.h"
#include "core/navigation.h"
#include "support/window_activation.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageLogContext>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <iterator>
#include <string_view>
#include <utility>

namespace testsupport {

// The configurator window over one of the configurator fixtures: the form registered on a main
// window as the program registers it, on the demo project, and closed after the test. What the
// window reports as a fault (a critical message, such as a control the core names that the
// window lacks) fails the test.
template <class Base> class Form006Window : public Base {
protected:
    Form006Window()
    {
        faults().clear();
        previousHandler() = qInstallMessageHandler(recordFault);
        this->load();
        this->openProject(3);
        Init_FromMask();
        configurator::ui::installForm006(&main);
    }
    ~Form006Window() override
    {
        if (auto* f = form())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::registerForm(configurator::kFormNr, {});
        Init_FromMask();
        qInstallMessageHandler(previousHandler());
        EXPECT_TRUE(faults().isEmpty()) << faults().join(QLatin1Char('\n')).toStdString();
    }
    configurator::ui::TForm006* form() const { return main.findChild<configurator::ui::TForm006*>(); }
    QWidget main;

    // The faults reported since the window's fixture was made; a test that expects one takes it out.
    static QStringList& faults()
    {
        static QStringList reported;
        return reported;
    }

private:
    static QtMessageHandler& previousHandler()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void recordFault(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            faults().append(text);
        if (QtMessageHandler previous = previousHandler())
            previous(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
};

// The window with the option chain's catalogue, and the steps a person takes in it.
class Form006Fixture : public Form006Window<OptionskettenFixture> {
protected:
    // The customer form hands over to the configurator on the open project; the window is shown
    // and active. Null when it did not open.
    configurator::ui::TForm006* open()
    {
        if (!core::handOver(5, 6) || form() == nullptr)
            return nullptr;
        form()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form()));
        return form();
    }

    // "Speichern" clicked: the bands are stored and the window closes; the project's bands are
    // forgotten and the configurator opened again, active, on what was stored. False (with the
    // failure reported) when the window did not close or did not open again.
    bool saveCloseAndReopen()
    {
        QTest::mouseClick(form()->button(QStringLiteral("Button01")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (form() != nullptr) {
            ADD_FAILURE() << "the window did not close on saving";
            return false;
        }
        deleteAllBands();
        if (open() == nullptr) {
            ADD_FAILURE() << "the window did not open again";
            return false;
        }
        return activate(form());
    }

    template <typename W> W* widget(const char* name) const
    {
        W* w = form()->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* edit(const char* name) const { return widget<QLineEdit>(name); }
    QListWidget* list(const char* name) const { return widget<QListWidget>(name); }

    // A mouse click on the item shown as `text` in the named list.
    void click(const char* listName, const QString& text)
    {
        QListWidget* l = list(listName);
        ASSERT_NE(l, nullptr) << listName;
        ASSERT_TRUE(l->isEnabled()) << listName;
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << listName << " " << text.toStdString();
        l->scrollToItem(found.front());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.front()).center());
    }

    // Example A's choices `from` up to before `to` by mouse: 0 is the wiring, 12 the power feed
    // NE5-M.
    void clickExampleA(int from = 0, int to = 13)
    {
        for (int i = from; i < to && i < int(std::size(exampleA)); ++i) {
            click(exampleA[i].first, QString::fromUtf8(exampleA[i].second));
            if (HasFatalFailure())
                return;
        }
    }
    // Example A's choices by mouse, from the wiring up to and including the list named.
    void clickExampleAUpTo(const char* lastList)
    {
        for (int i = 0; i < int(std::size(exampleA)); ++i)
            if (std::string_view(exampleA[i].first) == lastList)
                return clickExampleA(0, i + 1);
        ADD_FAILURE() << "no list " << lastList << " in example A";
    }

    static constexpr std::pair<const char*, const char*> exampleA[] = {
        {"VerdrahtungListBox", "5x1,5"},
        {"SchutzartListBox", "IP20"},
        {"WattageListBox", "1x58W"},
        {"VorschaltgeraetListBox", "EVG"},
        {"GeraetetraegerListBox", "1x58 GT"},
        {"FarbeTragschieneListBox", "silber"},
        {"AufhaengerListBox", "Seilpendel 1,5 m"},
        {"EnddeckelFarbListBox", "silber"},
        {"ReflektorListBox", "VLR1 SI 1x58"},
        {"IReflektorListbox", "IR1 SI"},
        {"RasterListBox", "RA1 WEISS"},
        {"BlindeinheitListBox", "kein"},
        {"NetzeinspeisteilListBox", "NE5-M"},
    };

    // A click into the edit, its text replaced by `text` as typed, then Enter.
    static void type(QLineEdit* e, const QString& text)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // A click on an arrow of an up-down made of two tool buttons.
    void clickArrow(const char* upDown, bool up) const
    {
        auto* arrow = widget<QWidget>(upDown)->findChild<QToolButton*>(up ? QStringLiteral("up") : QStringLiteral("down"));
        ASSERT_NE(arrow, nullptr) << upDown;
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
};

} // namespace testsupport
