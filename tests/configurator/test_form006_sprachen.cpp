// A band configured by clicks and saved in the window in one program language, opened again in
// the window after the program has changed to the other: every list shows the band's choice in
// the texts of that language, the pictures and the band's total are those of the band.
#include "form006_fixture.h"

#include "platform/language.h"

#include <QComboBox>
#include <QLabel>

#include <vector>

namespace {

constexpr int kDeutsch = 1;
constexpr int kEnglisch = 2;

// Example A: each list and the item it shows in German and in English.
struct Wahl {
    const char* list;
    const char* deutsch;
    const char* english;
};

const Wahl kBeispielA[] = {
    {"VerdrahtungListBox", "5x1,5", "5x1.5"},
    {"SchutzartListBox", "IP20", "IP20"},
    {"WattageListBox", "1x58W", "1x58W"},
    {"VorschaltgeraetListBox", "EVG", "EVG"},
    {"GeraetetraegerListBox", "1x58 GT", "1x58 GT"},
    {"FarbeTragschieneListBox", "silber", "silber"},
    {"AufhaengerListBox", "Seilpendel 1,5 m", "Seilpendel 1,5 m"},
    {"EnddeckelFarbListBox", "silber", "silver"},
    {"ReflektorListBox", "VLR1 SI 1x58", "VLR1 SI 1x58"},
    {"IReflektorListbox", "IR1 SI", "IR1 SI"},
    {"RasterListBox", "RA1 WEISS", "RA1 WEISS"},
    {"BlindeinheitListBox", "kein", "none"},
    {"NetzeinspeisteilListBox", "NE5-M", "NE5-M"},
};

struct Richtung {
    int saved; // the program's language when the band is configured and saved
    int opened; // its language when the band is opened again
};

class Form006Sprachen : public testsupport::Form006Fixture, public ::testing::WithParamInterface<Richtung> {
protected:
    ~Form006Sprachen() override { platform::setProgramLanguage(QLocale::German); }

    // The language setting changed and taken as the program takes it at its start.
    void useLanguage(int spid)
    {
        setSetting(QStringLiteral("Sprache"), QString::number(spid));
        Erm_Sprache();
        ASSERT_EQ(liLanguageID, spid);
        platform::setProgramLanguage(platform::languageNamed(sLanguageTitel));
    }
    static QString text(const Wahl& w, int language)
    {
        return QString::fromUtf8(language == kDeutsch ? w.deutsch : w.english);
    }
    static QString selectedText(QListWidget* l)
    {
        const auto items = l->selectedItems();
        return items.isEmpty() ? QString() : items.front()->text();
    }
    std::vector<QImage> pictures() const
    {
        std::vector<QImage> out;
        for (const char* name : {"Image1", "Image2", "Image3"}) {
            auto* image = widget<QLabel>(name);
            out.push_back(image ? image->pixmap().toImage() : QImage());
        }
        return out;
    }
};

TEST_P(Form006Sprachen, ABandSavedInOneLanguageOpensWithEveryChoiceInTheOther)
{
    const Richtung r = GetParam();
    useLanguage(r.saved);
    ASSERT_NE(open(), nullptr);
    const QString series = form()->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText();
    for (const Wahl& w : kBeispielA) {
        click(w.list, text(w, r.saved));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(selectedText(list(w.list)).toStdString(), text(w, r.saved).toStdString()) << w.list;
    }
    const QString total = edit("Edit3")->text();
    ASSERT_FALSE(total.isEmpty());
    const std::vector<QImage> shown = pictures();
    for (const QImage& p : shown)
        ASSERT_FALSE(p.isNull());

    QTest::mouseClick(form()->button(QStringLiteral("Button01")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form(), nullptr) << "the window did not close on saving";
    deleteAllBands();

    useLanguage(r.opened);
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(form()->tabs()->count(), 1);
    EXPECT_EQ(form()->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(), series);
    for (const Wahl& w : kBeispielA) {
        QListWidget* l = list(w.list);
        ASSERT_NE(l, nullptr);
        EXPECT_GT(l->count(), 0) << w.list << " is empty";
        EXPECT_EQ(selectedText(l).toStdString(), text(w, r.opened).toStdString()) << w.list;
        EXPECT_EQ(l->currentItem() ? l->currentItem()->text().toStdString() : std::string(), text(w, r.opened).toStdString())
            << w.list;
    }
    const std::vector<QImage> reopened = pictures();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(reopened[i].isNull()) << "Image" << i + 1;
        EXPECT_EQ(reopened[i], shown[i]) << "Image" << i + 1;
    }
    EXPECT_EQ(edit("Edit3")->text().toStdString(), total.toStdString());
    EXPECT_TRUE(dialogs.shown.empty());
}

std::string directionName(const ::testing::TestParamInfo<Richtung>& info)
{
    return info.param.saved == kDeutsch ? "DeutschNachEnglisch" : "EnglishToGerman";
}

INSTANTIATE_TEST_SUITE_P(Richtungen, Form006Sprachen,
                         ::testing::Values(Richtung{kDeutsch, kEnglisch}, Richtung{kEnglisch, kDeutsch}), directionName);

} // namespace
