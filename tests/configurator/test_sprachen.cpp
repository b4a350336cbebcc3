// A band configured and saved in one language is opened again in the other: every stage of the
// chain shows the band's choice selected (in the texts of the language it is opened in), the
// chain runs through to the band definition with the band's article, and the pictures are those
// of the choices.
#include "optionskette_fixture.h"

using testsupport::OptionskettenFixture;

namespace {

constexpr int kDeutsch = 1;
constexpr int kEnglisch = 2;

// One choice of a path: the list and the text it shows in German and in English; a choice the
// chain takes by itself has `choose` false.
struct Wahl {
    configurator::OptionList configurator::ChainView::*list;
    const char* deutsch;
    const char* english;
    bool choose = true;
};

struct Pfad {
    const char* name; // the test's name part
    const char* series;
    std::vector<Wahl> wahlen;
    const char* pictures[3]; // what Image1..3 show once the band is opened again
};

using L = configurator::ChainView;

// One path per series; the first two cover the two wirings of the ordinary series, a blind unit
// with and without reflector, and every reflector part.
const Pfad kPfade[] = {
    {"Vomar1500Verdrahtung5",
     "VOMAR 1500",
     {{&L::VerdrahtungListBox, "5x1,5", "5x1.5"},
      {&L::SchutzartListBox, "IP20", "IP20"},
      {&L::WattageListBox, "1x58W", "1x58W"},
      {&L::VorschaltgeraetListBox, "EVG", "EVG"},
      {&L::GeraetetraegerListBox, "1x58 GT", "1x58 GT"},
      {&L::FarbeTragschieneListBox, "silber", "silber"},
      {&L::AufhaengerListBox, "Seilpendel 1,5 m", "Seilpendel 1,5 m"},
      {&L::EnddeckelFarbListBox, "silber", "silver"},
      {&L::ReflektorListBox, "VLR1 SI 1x58", "VLR1 SI 1x58"},
      {&L::IReflektorListbox, "IR1 SI", "IR1 SI"},
      {&L::RasterListBox, "RA1 WEISS", "RA1 WEISS"},
      {&L::BlindeinheitListBox, "kein", "none"},
      {&L::NetzeinspeisteilListBox, "NE5-M", "NE5-M"}},
     {"VLR1 SI 1x58", "IR1 SI", "RA1 WEISS"}},
    {"Vomar1500Verdrahtung3",
     "VOMAR 1500",
     {{&L::VerdrahtungListBox, "3x1,5", "3x1.5"},
      {&L::SchutzartListBox, "IP20", "IP20"},
      {&L::WattageListBox, "1x58W", "1x58W"},
      {&L::VorschaltgeraetListBox, "EVG", "EVG", false},
      {&L::GeraetetraegerListBox, "1x58 GT", "1x58 GT"},
      {&L::FarbeTragschieneListBox, "weiß", "weiß"},
      {&L::AufhaengerListBox, "Deckenbügel", "Deckenbügel"},
      {&L::EnddeckelFarbListBox, "weiß", "white"},
      {&L::ReflektorListBox, "VLR1 SI 1x58", "VLR1 SI 1x58"},
      {&L::IReflektorListbox, "kein", "none", false},
      {&L::RasterListBox, "kein", "none", false},
      {&L::BlindeinheitListBox, "BLE1500 + Reflektor", "BLE1500 + reflector"},
      {&L::NetzeinspeisteilListBox, "NE3-S", "NE3-S", false}},
     {"VLR1 SI 1x58", "", ""}},
    {"VomarT26",
     "VOMAR T26",
     {{&L::VerdrahtungListBox, "5x1,5", "5x1.5", false},
      {&L::SchutzartListBox, "IP20", "IP20", false},
      {&L::WattageListBox, "1x36W", "1x36W"},
      {&L::VorschaltgeraetListBox, "EVG", "EVG", false},
      {&L::GeraetetraegerListBox, "1x36 GT", "1x36 GT", false},
      {&L::FarbeTragschieneListBox, "weiß", "weiß", false},
      {&L::AufhaengerListBox, "Deckenbügel", "Deckenbügel"},
      {&L::EnddeckelFarbListBox, "weiß", "white"},
      {&L::ReflektorListBox, "kein", "none", false},
      {&L::IReflektorListbox, "kein", "none", false},
      {&L::RasterListBox, "kein", "none", false},
      {&L::BlindeinheitListBox, "kein", "none"},
      {&L::NetzeinspeisteilListBox, "NE5-S", "NE5-S", false}},
     {"", "", ""}},
    {"VomarPrux",
     "VOMAR PRUX",
     {{&L::VerdrahtungListBox, "5x2,5", "5x2.5", false},
      {&L::SchutzartListBox, "IP20", "IP20", false},
      {&L::WattageListBox, "1x35W", "1x35W", false},
      {&L::VorschaltgeraetListBox, "EVG", "EVG", false},
      {&L::GeraetetraegerListBox, "1x35 PX", "1x35 PX", false},
      {&L::FarbeTragschieneListBox, "silber", "silber", false},
      {&L::AufhaengerListBox, "Seilpendel 1,5 m", "Seilpendel 1,5 m"},
      {&L::EnddeckelFarbListBox, "silber", "silver"},
      {&L::ReflektorListBox, "VLP1 SI 1x35", "VLP1 SI 1x35"},
      {&L::IReflektorListbox, "kein", "none", false},
      {&L::RasterListBox, "kein", "none", false},
      {&L::BlindeinheitListBox, "JA", "JA"}},
     {"VLP1 SI 1x35", "", ""}},
};

struct Fall {
    const Pfad* pfad;
    int saved; // the language the band is configured and saved in
    int opened; // the language it is opened in again
};

class Sprachen : public OptionskettenFixture, public ::testing::WithParamInterface<Fall> {
protected:
    Sprachen()
    {
        // Every notice is closed as soon as it is shown (the special series' waits for that).
        core::setMessageWindowFactory([](std::shared_ptr<core::MessageWindow> w) { w->closed(); });
    }
    static void useLanguage(int spid)
    {
        liLanguageID = spid;
        sLanguageID = QString::number(spid);
    }
    static QString text(const Wahl& w, int language)
    {
        return QString::fromUtf8(language == kDeutsch ? w.deutsch : w.english);
    }
};

TEST_P(Sprachen, ABandOpensWithEveryChoiceSelected)
{
    const Fall& f = GetParam();
    const Pfad& p = *f.pfad;

    useLanguage(f.saved);
    auto& c = openConfigurator();
    const QString series = QString::fromUtf8(p.series);
    if (c.chain.ComboBox1.text != series)
        c.clickListItem(QStringLiteral("ComboBox1"), c.chain.ComboBox1.indexOf(series));
    for (const Wahl& w : p.wahlen) {
        SCOPED_TRACE(text(w, f.saved).toStdString());
        if (w.choose)
            choose(c.chain.*w.list, text(w, f.saved));
        ASSERT_EQ(selected(c.chain.*w.list).toStdString(), text(w, f.saved).toStdString());
    }
    ASSERT_EQ(ActPLB->VWndPos, 16);
    ASSERT_TRUE(c.saveBands());
    const QString article = ActPLB->VArtNr;
    const QString optionPath = ActPLB->VLBStr;
    ASSERT_FALSE(article.isEmpty());

    k.reset();
    deleteAllBands();
    useLanguage(f.opened);
    auto& o = openConfigurator();
    ASSERT_NE(ActPLB, nullptr);
    const TProjektLichtbandSet& b = *ActPLB;
    EXPECT_EQ(o.chain.ComboBox1.text, series);
    for (const Wahl& w : p.wahlen) {
        const configurator::OptionList& list = o.chain.*w.list;
        EXPECT_EQ(selected(list).toStdString(), text(w, f.opened).toStdString()) << list.control.toStdString();
    }
    // The chain went through to the band definition with the band's article.
    EXPECT_EQ(b.VWndPos, 16);
    EXPECT_EQ(o.chain.focus.toStdString(), "AnzLBEdit");
    EXPECT_EQ(b.VArtNr, article);
    EXPECT_EQ(b.VLBStr, optionPath);
    for (int i = 0; i < 3; ++i) {
        const QString picture = QString::fromUtf8(p.pictures[i]);
        EXPECT_EQ(o.chain.pictures[i].toStdString(), (picture.isEmpty() ? VMerkDaten.DKein : picture).toStdString())
            << "Image" << i + 1;
        EXPECT_FALSE(o.chain.images[i].isNull()) << "Image" << i + 1;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

std::vector<Fall> alleFaelle()
{
    std::vector<Fall> out;
    for (const Pfad& p : kPfade) {
        out.push_back({&p, kDeutsch, kEnglisch});
        out.push_back({&p, kEnglisch, kDeutsch});
    }
    return out;
}

void PrintTo(const Fall& f, std::ostream* out)
{
    *out << f.pfad->name << (f.saved == kDeutsch ? " saved in German" : " saved in English");
}

std::string caseName(const ::testing::TestParamInfo<Fall>& info)
{
    return std::string(info.param.pfad->name) + (info.param.saved == kDeutsch ? "_DeutschNachEnglisch" : "_EnglishToGerman");
}

INSTANTIATE_TEST_SUITE_P(SavedInOneLanguage, Sprachen, ::testing::ValuesIn(alleFaelle()), caseName);

} // namespace
