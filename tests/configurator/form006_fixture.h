#pragma once
// The configurator window on the demo project, opened through the navigation as the customer
// form opens it, and worked as a person works it: mouse clicks at the widgets' places, keys.
#include "optionskette_fixture.h"

#include "configurator/ui/form006.h"
#include "core/navigation.h"
#include "support/window_activation.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace testsupport {

class Form006Fixture : public OptionskettenFixture {
protected:
    Form006Fixture()
    {
        load();
        openProject(3);
        Init_FromMask();
        configurator::ui::installForm006(&main);
    }
    ~Form006Fixture() override
    {
        if (auto* f = form())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::registerForm(configurator::kFormNr, {});
        Init_FromMask();
    }

    configurator::ui::TForm006* form() const { return main.findChild<configurator::ui::TForm006*>(); }
    // The customer form hands over to the configurator on the open project.
    configurator::ui::TForm006* open()
    {
        if (!core::handOver(5, 6))
            return nullptr;
        return form();
    }

    template <typename W>
    W* widget(const char* name) const
    {
        return form()->findChild<W*>(QString::fromUtf8(name));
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
    // Example A's choices by mouse, from the wiring up to and including the list named.
    void clickExampleAUpTo(const char* lastList)
    {
        static const std::pair<const char*, const char*> choices[] = {
            {"VerdrahtungListBox", "5x1,5"},       {"SchutzartListBox", "IP20"},
            {"WattageListBox", "1x58W"},           {"VorschaltgeraetListBox", "EVG"},
            {"GeraetetraegerListBox", "1x58 GT"},  {"FarbeTragschieneListBox", "silber"},
            {"AufhaengerListBox", "Seilpendel 1,5 m"}, {"EnddeckelFarbListBox", "silber"},
            {"ReflektorListBox", "VLR1 SI 1x58"},  {"IReflektorListbox", "IR1 SI"},
            {"RasterListBox", "RA1 WEISS"},        {"BlindeinheitListBox", "kein"},
            {"NetzeinspeisteilListBox", "NE5-M"},
        };
        for (const auto& [name, text] : choices) {
            click(name, QString::fromUtf8(text));
            if (HasFatalFailure() || std::string_view(name) == lastList)
                return;
        }
    }

    QWidget main;
};

} // namespace testsupport
