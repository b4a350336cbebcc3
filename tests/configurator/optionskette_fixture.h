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
        Del_Auspraegung_All();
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
        Del_Auspraegung_All();
        Del_StuecklistenDefinition_All();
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

    // The user chooses the list item shown as `text`: stored as the choice would store it, the
    // stage set back, the chain run.
    void choose(configurator::OptionList& list, const QString& text)
    {
        int index = -1;
        for (int i = 0; i < list.count(); ++i)
            if (list.shown(i) == text)
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        auto& kl = k->kette;
        for (const auto* handled : {&kl.VerdrahtungListBox, &kl.SchutzartListBox, &kl.WattageListBox,
                                    &kl.VorschaltgeraetListBox, &kl.GeraetetraegerListBox, &kl.FarbeTragschieneListBox,
                                    &kl.AufhaengerListBox, &kl.EnddeckelFarbListBox}) {
            if (handled == &list) {
                k->Option_geklickt(list.control, index);
                return;
            }
        }
        list.itemIndex = index;
        const QString entry = list.items[std::size_t(index)];
        TProjektLichtbandSet& b = *ActPLB;
        auto& kt = k->kette;
        int stage = 0;
        if (&list == &kt.EnddeckelFarbListBox) {
            stage = 10;
            b.VEnddeckelFarbArrNr = index;
            b.VEnddeckelFarbBez = core::trimBlanks(entry);
            b.VEnddeckelFarbKurzBez = b.VEnddeckelFarbBez.size() > 30 ? core::trimRightBlanks(b.VEnddeckelFarbBez.mid(30))
                                                                      : b.VEnddeckelFarbBez;
        } else if (&list == &kt.ReflektorListBox || &list == &kt.IReflektorListbox || &list == &kt.RasterListBox) {
            const bool none = entry == VMerkDaten.DKein;
            if (&list == &kt.ReflektorListBox) {
                stage = 11;
                b.VRefStr = none ? QString() : entry;
                b.VRefArrNr = index;
            } else if (&list == &kt.IReflektorListbox) {
                stage = 12;
                b.VIRefStr = none ? QString() : entry;
                b.VIRefArrNr = index;
            } else {
                stage = 13;
                b.VRastStr = none ? QString() : entry;
                b.VRastArrNr = index;
            }
        } else if (&list == &kt.BlindeinheitListBox) {
            stage = 14;
            b.VBlindEhtStr = core::trimBlanks(configurator::displayPart(entry)).section(QLatin1Char(' '), 0, 0);
            b.VBlindEht_mit_Reflektor = core::trimBlanks(configurator::keyPart(entry)) == QStringLiteral("mit");
        } else {
            const std::pair<configurator::OptionList*, int> stages[] = {
                {&kt.VerdrahtungListBox, 2}, {&kt.SchutzartListBox, 3},        {&kt.WattageListBox, 4},
                {&kt.VorschaltgeraetListBox, 5}, {&kt.GeraetetraegerListBox, 6}, {&kt.FarbeTragschieneListBox, 7},
                {&kt.AufhaengerListBox, 9},  {&kt.NetzeinspeisteilListBox, 15}};
            for (const auto& [l, s] : stages)
                if (l == &list)
                    stage = s;
            k->Uebernimm_Eintrag(stage, entry);
        }
        b.VWndPos = stage;
        k->Verarb_Listbox(true);
    }

    std::vector<std::shared_ptr<core::MessageWindow>> messages;
};

} // namespace testsupport
