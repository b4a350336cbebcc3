#pragma once
// A configurator on the demo catalogue with the chain's neighbours in place: the
// characteristic values loaded, no matrix left from an earlier test, message windows
// collected instead of shown. `choose` stands in for the user's choice of a list item.
#include "konfigurator_fixture.h"

#include "core/auswahlmatrix.h"
#include "core/meldungen.h"
#include "core/stueckliste_definition.h"
#include "formulas/formeln.h"

#include <memory>
#include <vector>

namespace testsupport {

class OptionskettenFixture : public KonfiguratorFixture {
protected:
    OptionskettenFixture()
    {
        Del_AuswahlMatrix();
        deleteAllCharacteristics();
        Read_Auspraegung(*DBK);
        // The bill-of-materials definitions and formulas the program reads at its start.
        Read_StuecklistenDefinitionSet();
        Init_Unit100();
        core::setMessageWindowFactory([this](std::shared_ptr<core::MessageWindow> w) { messages.push_back(w); });
    }
    ~OptionskettenFixture() override
    {
        for (auto& w : messages)
            if (!w->isClosed())
                w->closed();
        core::setMessageWindowFactory({});
        Del_All_Meldung_Set();
        Del_AuswahlMatrix();
        deleteAllCharacteristics();
        deleteAllPartsListDefinitions();
    }

    // The configurator of a project, activated once as the form does.
    configurator::Konfigurator& openConfigurator(int pid = 3)
    {
        create(pid);
        k->FormActivate();
        return *k;
    }

    static QString item(const QString& display, const QString& key) { return configurator::listItem(display, key); }
    static std::vector<QString> shown(const configurator::OptionList& l)
    {
        std::vector<QString> out;
        for (int i = 0; i < l.count(); ++i)
            out.push_back(l.shown(i));
        return out;
    }
    static QString selected(const configurator::OptionList& l) { return l.shown(l.itemIndex); }

    // The user chooses the list item shown as `text`, as a click in the window does.
    void choose(configurator::OptionList& list, const QString& text)
    {
        int index = -1;
        for (int i = 0; i < list.count(); ++i)
            if (list.shown(i) == text)
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        k->clickListItem(list.control, index);
    }

    std::vector<std::shared_ptr<core::MessageWindow>> messages;
};

} // namespace testsupport
