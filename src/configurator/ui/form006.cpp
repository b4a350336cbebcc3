#include "configurator/ui/form006.h"

#include "configurator/ui/option_list_box.h"

#include "core/base/database.h"
#include "core/navigation.h"
#include "core/ui/edit_key_filter.h"
#include "core/ui/event_handler.h"
#include "core/ui/form_window.h"
#include "core/ui/mask_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace configurator::ui {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// An option list's height on a screen too small for the form: two lines.
constexpr int kCompactListHeight = 44;

QListWidget* list(QWidget* parent, const char* name)
{
    auto* l = new OptionListBox(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setMinimumWidth(150);
    l->setMaximumHeight(90);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(readOnly);
    return e;
}

// Arrows beside the edit of that name, the edit created already.
UpDownButtons* upDown(QWidget* parent, const char* name, const char* editName)
{
    auto* u = new UpDownButtons(parent->findChild<QLineEdit*>(QString::fromUtf8(editName)), 0, 9999, parent);
    u->setObjectName(QString::fromUtf8(name));
    return u;
}

// A labelled list in a column of a group.
void addList(QGridLayout* grid, int column, QWidget* parent, const char* labelName, const QString& caption,
             const char* listName)
{
    grid->addWidget(label(parent, labelName, caption), 0, column);
    grid->addWidget(list(parent, listName), 1, column);
}

} // namespace

TForm006* TForm006::create(QWidget* owner)
{
    auto* form = new TForm006(owner);
    form->show();
    // The activation runs now: the navigation decides right after the creation whether the
    // new form has ended already.
    form->activation_->activateNow();
    return form;
}

TForm006::TForm006(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , core_(std::make_unique<Konfigurator>(*DBK))
{
    core::ui::freeOnClose(this);
    setObjectName(QStringLiteral("Form006"));
    setWindowTitle(QStringLiteral("Lichtband konfigurieren"));
    // Disabled edits and lists show values (lengths, rail units, what the chain keeps): their
    // text stays readable on every background they get (grey, the light caption grey, yellow).
    QPalette readable = palette();
    readable.setColor(QPalette::Disabled, QPalette::Text, QColor(80, 80, 80));
    setPalette(readable);
    // The mask is chosen before anything is built from it.
    core_->CreateParams();
    buildLayout();
    core_->FormCreate();
    showFormView();
    // The design size, or what the layout needs when that is more: centred at the size it has.
    resize(QSize(1180, 860).expandedTo(minimumSizeHint()));
    activation_ = new core::ui::FormActivation(this, [this](core::ui::Activation how) { FormActivate(how); });
}

QPushButton* TForm006::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void TForm006::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    groupBox1_ = new QGroupBox(this);
    groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    outer->addWidget(groupBox1_, 1);
    auto* bandRow = new QHBoxLayout(groupBox1_);
    auto* column = new QVBoxLayout;
    bandRow->addLayout(column, 1);
    // The band's choices and its grid scroll on a screen too small for them; the band total
    // below them and the buttons stay in sight.
    scroll_ = new core::ui::ContentScrollArea(groupBox1_);
    scroll_->setObjectName(QStringLiteral("ScrollBox1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ScrollPage1"));
    auto* content = new QVBoxLayout(page);
    content->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(page);
    column->addWidget(scroll_, 1);
    tabControl_ = new QTabBar(groupBox1_);
    tabControl_->setObjectName(QStringLiteral("TabControl1"));
    tabControl_->setShape(QTabBar::RoundedEast);
    tabControl_->setUsesScrollButtons(true);
    tabControl_->setExpanding(false);
    bandRow->addWidget(tabControl_, 0, Qt::AlignTop);
    connect(tabControl_, &QTabBar::currentChanged, this, [this](int index) {
        run([&] {
            takeEditTexts();
            core_->TabControl1Change(index);
        });
    });

    // Series and description.
    auto* top = new QHBoxLayout;
    content->addLayout(top);
    top->addWidget(label(groupBox1_, "Label2", QStringLiteral("Lichtbandart")));
    auto* series = new QComboBox(groupBox1_);
    series->setObjectName(QStringLiteral("ComboBox1"));
    QFont bold = series->font();
    bold.setBold(true);
    series->setFont(bold);
    series->setMinimumWidth(200);
    top->addWidget(series);
    edit1_ = edit(groupBox1_, "Edit1", true);
    edit1_->setToolTip(QStringLiteral("Beschreibung des Lichtbands"));
    edit1_->setForegroundRole(QPalette::PlaceholderText);
    top->addWidget(edit1_, 1);

    // Option lists.
    auto* lists = new QHBoxLayout;
    content->addLayout(lists);
    auto* g8 = new QGroupBox(groupBox1_);
    g8->setObjectName(QStringLiteral("GroupBox8"));
    auto* g8l = new QGridLayout(g8);
    addList(g8l, 0, g8, "Label11", QStringLiteral(" Verdrahtung"), "VerdrahtungListBox");
    addList(g8l, 1, g8, "Label6", QStringLiteral(" Schutzart"), "SchutzartListBox");
    addList(g8l, 2, g8, "Label7", QStringLiteral(" Wattage"), "WattageListBox");
    addList(g8l, 3, g8, "Label10", QStringLiteral(" Vorschaltgerät"), "VorschaltgeraetListBox");
    addList(g8l, 4, g8, "Label16", QStringLiteral(" Geräteträger"), "GeraetetraegerListBox");
    lists->addWidget(g8);
    auto* lists2 = new QHBoxLayout;
    content->addLayout(lists2);
    auto* g3 = new QGroupBox(groupBox1_);
    g3->setObjectName(QStringLiteral("GroupBox3"));
    auto* g3l = new QGridLayout(g3);
    g3l->addWidget(label(g3, "Label1", QStringLiteral(" Tragschiene")), 0, 0);
    addList(g3l, 1, g3, "Label18", QStringLiteral(" Farbe Tragschiene"), "FarbeTragschieneListBox");
    addList(g3l, 2, g3, "Label17", QStringLiteral(" Befestigung"), "AufhaengerListBox");
    g3l->addWidget(label(g3, "Label29", QStringLiteral(" Enddeckel")), 0, 3);
    addList(g3l, 4, g3, "Label28", QStringLiteral(" Farbe Enddeckel"), "EnddeckelFarbListBox");
    lists2->addWidget(g3);
    auto* g6 = new QGroupBox(groupBox1_);
    g6->setObjectName(QStringLiteral("GroupBox6"));
    auto* g6l = new QGridLayout(g6);
    addList(g6l, 0, g6, "Label3", QStringLiteral(" Reflektor"), "ReflektorListBox");
    addList(g6l, 1, g6, "Label4", QStringLiteral(" Innenreflektor"), "IReflektorListbox");
    addList(g6l, 2, g6, "Label5", QStringLiteral(" Raster"), "RasterListBox");
    for (int i = 0; i < 3; ++i) {
        auto* image = new QLabel(g6);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setFixedSize(120, 90);
        image->setAlignment(Qt::AlignCenter);
        g6l->addWidget(image, 2, i);
    }
    lists2->addWidget(g6);

    auto* lists3 = new QHBoxLayout;
    content->addLayout(lists3);
    auto* g4 = new QGroupBox(groupBox1_);
    g4->setObjectName(QStringLiteral("GroupBox4"));
    auto* g4l = new QGridLayout(g4);
    addList(g4l, 0, g4, "Label24", QStringLiteral(" Blindeinheit"), "BlindeinheitListBox");
    addList(g4l, 1, g4, "Label21", QStringLiteral(" Netzeinspeisteil"), "NetzeinspeisteilListBox");
    lists3->addWidget(g4);
    auto* g2 = new QGroupBox(groupBox1_);
    g2->setObjectName(QStringLiteral("GroupBox2"));
    auto* g2l = new QGridLayout(g2);
    g2l->addWidget(label(g2, "Label12", QStringLiteral("Anzahl Lichtbänder")), 0, 0);
    anzLBEdit_ = edit(g2, "AnzLBEdit");
    g2l->addWidget(anzLBEdit_, 0, 1);
    auto* upDown1 = new UpDownButtons(anzLBEdit_, 1, 9999, g2);
    upDown1->setObjectName(QStringLiteral("UpDown1"));
    g2l->addWidget(upDown1, 0, 2);
    g2l->addWidget(label(g2, "Label15", QStringLiteral("Einheiten")), 1, 0);
    g2l->addWidget(edit(g2, "AnzEinheitenEdit"), 1, 1);
    einheitenC_ = upDown(g2, "EinheitenC", "AnzEinheitenEdit");
    g2l->addWidget(einheitenC_, 1, 2);
    g2l->addWidget(label(g2, "Label23", QStringLiteral("Blindeinheiten")), 2, 0);
    g2l->addWidget(edit(g2, "BlindeinheitenEdit"), 2, 1);
    blindeinheitenUpDown_ = upDown(g2, "BlindeinheitenUpDown", "BlindeinheitenEdit");
    g2l->addWidget(blindeinheitenUpDown_, 2, 2);
    g2l->addWidget(label(g2, "Label20", QStringLiteral("max. Länge")), 0, 3);
    g2l->addWidget(edit(g2, "MaxLangLBEdit"), 0, 4);
    g2l->addWidget(label(g2, "Label14", QStringLiteral("[m]")), 0, 5);
    g2l->addWidget(label(g2, "Label19", QStringLiteral("Länge Lichtband")), 1, 3);
    g2l->addWidget(edit(g2, "LaengeEinheitenEdit", true), 1, 4);
    g2l->addWidget(label(g2, "Label13", QStringLiteral("[m]")), 1, 5);
    g2l->addWidget(label(g2, "Label25", QStringLiteral("Tragschienen-")), 2, 3);
    g2l->addWidget(edit(g2, "TragschienenEinheitenEdit", true), 2, 4);
    g2l->addWidget(label(g2, "Label26", QStringLiteral("einheiten")), 2, 5);
    lists3->addWidget(g2);

    // Price levels, percent, legend.
    auto* prices = new QHBoxLayout;
    content->addLayout(prices);
    auto* g7 = new QGroupBox(groupBox1_);
    g7->setObjectName(QStringLiteral("GroupBox7"));
    auto* g7l = new QHBoxLayout(g7);
    static constexpr const char* levelNames[] = {"LABEL_BRUTTO", "LABEL_EK",   "LABEL_N30", "LABEL_N60",
                                                 "LABEL_N100",   "LABEL_N500", "LABEL_SK"};
    for (const char* name : levelNames) {
        QLabel* level = label(g7, name, QString::fromUtf8(name).mid(6));
        level->setAutoFillBackground(true);
        level->setCursor(Qt::PointingHandCursor);
        level->installEventFilter(this);
        levelLabels_.push_back(level);
        g7l->addWidget(level);
    }
    prices->addWidget(g7);
    panel1_ = new QWidget(groupBox1_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* p1l = new QHBoxLayout(panel1_);
    checkBox1_ = new QCheckBox(panel1_);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setChecked(true);
    p1l->addWidget(checkBox1_);
    p1l->addWidget(label(panel1_, "Label8", QStringLiteral("Abschlag")));
    edit2_ = edit(panel1_, "Edit2");
    p1l->addWidget(edit2_);
    auto* upDown2 = new UpDownButtons(edit2_, 0, 100, panel1_);
    upDown2->setObjectName(QStringLiteral("UpDown2"));
    p1l->addWidget(upDown2);
    prices->addWidget(panel1_);
    prices->addWidget(label(groupBox1_, "Label27", QStringLiteral("Menge änderbar")));
    auto* legend = label(groupBox1_, "StaticText1", QString());
    legend->setFixedSize(24, 16);
    legend->setAutoFillBackground(true);
    QPalette pal = legend->palette();
    pal.setColor(QPalette::Window, QColor(Qt::yellow));
    legend->setPalette(pal);
    prices->addWidget(legend);
    prices->addStretch(1);

    grid_ = new PartsListGrid(*core_, groupBox1_);
    connect(grid_, &PartsListGrid::viewChanged, this, [this] { run([] {}); });
    content->addWidget(grid_, 1);

    auto* total = new QHBoxLayout;
    column->addLayout(total);
    total->addStretch(1);
    total->addWidget(label(groupBox1_, "Label9", QStringLiteral("Gesamtpreis Lichtband")));
    edit3_ = edit(groupBox1_, "Edit3", true);
    QPalette yellow = edit3_->palette();
    yellow.setColor(QPalette::Base, QColor(Qt::yellow));
    edit3_->setPalette(yellow);
    edit3_->setAlignment(Qt::AlignRight);
    total->addWidget(edit3_);

    // The button panel places its buttons itself (positions come from the mask).
    panel4_ = new QWidget(this);
    panel4_->setObjectName(QStringLiteral("Panel4"));
    panel4_->setFixedHeight(41);
    outer->addWidget(panel4_);
    for (const char* name : {"Button01", "Button02", "Button03", "Button04", "Button80", "Button81"}) {
        auto* b = new QPushButton(QString::fromUtf8(name), panel4_);
        b->setObjectName(QString::fromUtf8(name));
    }
    connect(button(QStringLiteral("Button80")), &QPushButton::clicked, this, core::ui::handled([this] { Button80Click(); }));
    connect(button(QStringLiteral("Button81")), &QPushButton::clicked, this, core::ui::handled([this] { Button81Click(); }));
    connect(button(QStringLiteral("Button01")), &QPushButton::clicked, this, core::ui::handled([this] { Button01Click(); }));
    const auto act = [this](void (Konfigurator::*handler)()) {
        return [this, handler] {
            run([&] {
                takeEditTexts();
                (core_.get()->*handler)();
            });
        };
    };
    connect(button(QStringLiteral("Button02")), &QPushButton::clicked, this, act(&Konfigurator::Button02Click));
    connect(button(QStringLiteral("Button03")), &QPushButton::clicked, this, act(&Konfigurator::Button03Click));
    connect(button(QStringLiteral("Button04")), &QPushButton::clicked, this, act(&Konfigurator::Button04Click));
    wireBandEdits();
    connectLists();
    connectPriceControls();
}

void TForm006::connectLists()
{
    for (OptionList* l : core_->chain.all()) {
        const QString name = l->control;
        if (auto* box = findChild<QComboBox*>(name)) {
            // A series chosen starts the band again from the series, then takes the choice.
            // Passing through the box (Tab, a click that chooses nothing) changes nothing.
            connect(box, &QComboBox::activated, this, [this, name](int index) {
                run([&] {
                    core_->LichtbandartOnEnter();
                    core_->clickListItem(name, index);
                });
            });
        } else if (auto* list = findChild<OptionListBox*>(name)) {
            // A click or a selection moved by the keyboard; none while a walk, a wait or a save
            // runs (the core refuses it, and the redraw shows the band's choice again).
            connect(list, &OptionListBox::chosen, this,
                    [this, name](int row) { run([&] { core_->clickListItem(name, row); }); });
        }
    }
}

namespace {

struct BandEdit {
    const char* name;
    DefinitionEdit ChainView::*field;
    const char* keyType; // the key filter; null for the read-only edits
};
constexpr BandEdit kBandEdits[] = {
    {"MaxLangLBEdit", &ChainView::MaxLangLBEdit, "Gleitkomma, positiv"},
    {"AnzEinheitenEdit", &ChainView::AnzEinheitenEdit, "Zahlen"},
    {"BlindeinheitenEdit", &ChainView::BlindeinheitenEdit, "Zahlen"},
    {"AnzLBEdit", &ChainView::AnzLBEdit, nullptr},
    {"TragschienenEinheitenEdit", &ChainView::TragschienenEinheitenEdit, nullptr},
    {"LaengeEinheitenEdit", &ChainView::LaengeEinheitenEdit, nullptr},
};

// An option picture fitted into its box with its proportions kept, centred; none empties the
// box. A picture already shown is not scaled again.
void showPicture(QLabel* box, const QImage& picture)
{
    const QVariant shown = box->property("pictureKey");
    if (shown.isValid() && shown.toLongLong() == picture.cacheKey())
        return;
    box->setProperty("pictureKey", picture.cacheKey());
    if (picture.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(picture.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The background of a band-definition edit. The form's palette, not the edit's: the edit's own
// holds the colour given last.
QColor editColour(const QWidget* w, EditColour c)
{
    const QPalette& form = w->window()->palette();
    switch (c) {
    case EditColour::Window: return form.color(QPalette::Active, QPalette::Base);
    case EditColour::Yellow: return QColor(Qt::yellow);
    case EditColour::InactiveCaptionText:
        // The classic desktop's colour of that name, a light grey: the text stays readable,
        // which a dark theme's caption-text colour would not allow.
        return QColor(212, 208, 200);
    case EditColour::GreyText: break;
    }
    // A disabled edit: greyed as the desktop greys one, its text still readable.
    return form.color(QPalette::Disabled, QPalette::Base);
}

} // namespace

void TForm006::wireBandEdits()
{
    for (const BandEdit& e : kBandEdits) {
        auto* edit = findChild<QLineEdit*>(QString::fromUtf8(e.name));
        if (!edit || !e.keyType)
            continue;
        core::EditKeyFilter::install(edit, QString::fromUtf8(e.keyType));
        edit->installEventFilter(this);
    }
    if (auto* anzLB = findChild<QLineEdit*>(QStringLiteral("AnzLBEdit")))
        anzLB->installEventFilter(this);
    // An arrow click steps the number in the edit and checks it; typing is checked only when
    // the edit is left or Enter is pressed, never key by key.
    const auto upDown = [this](UpDownButtons* arrows, const char* editName) {
        connect(arrows, &UpDownButtons::clicked, this,
                [this, editName] { runCheck(findChild<QLineEdit*>(QString::fromUtf8(editName))); });
    };
    upDown(einheitenC_, "AnzEinheitenEdit");
    upDown(blindeinheitenUpDown_, "BlindeinheitenEdit");
}

void TForm006::takeEditTexts()
{
    ChainView& a = core_->chain;
    for (const BandEdit& e : kBandEdits) {
        if (auto* edit = findChild<QLineEdit*>(QString::fromUtf8(e.name)))
            (a.*(e.field)).text = edit->text();
    }
}

void TForm006::runCheck(QLineEdit* edit)
{
    run([&] {
        takeEditTexts();
        const QString name = edit->objectName();
        if (name == QStringLiteral("MaxLangLBEdit"))
            core_->Check_MaxLangLBEdit(true);
        else if (name == QStringLiteral("AnzEinheitenEdit"))
            core_->Check_AnzEinheitenEdit();
        else if (name == QStringLiteral("BlindeinheitenEdit"))
            core_->Check_BlindeinheitenEdit();
    });
}

bool TForm006::bandEditEvent(QLineEdit* edit, QEvent* event)
{
    const QString name = edit->objectName();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && name != QStringLiteral("AnzLBEdit")) {
            runCheck(edit);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        if (isUserFocus(static_cast<QFocusEvent*>(event)->reason()) && name != QStringLiteral("AnzLBEdit"))
            runCheck(edit);
        break;
    case QEvent::MouseButtonPress:
        core::ui::runHandler([&] {
            if (name == QStringLiteral("AnzLBEdit"))
                core_->AnzLBEditOnClick();
            else if (name == QStringLiteral("MaxLangLBEdit"))
                core_->MaxLangLBEditOnClick();
            else if (name == QStringLiteral("AnzEinheitenEdit"))
                core_->AnzEinheitenEditOnClick();
            else if (name == QStringLiteral("BlindeinheitenEdit"))
                core_->BlindeinheitenEditOnClick();
        });
        break;
    default: break;
    }
    return false;
}

void TForm006::showChain()
{
    ChainView& k = core_->chain;
    for (const OptionList* l : k.all()) {
        if (auto* box = findChild<QComboBox*>(l->control)) {
            const QSignalBlocker block(box);
            box->clear();
            for (int i = 0; i < l->count(); ++i)
                box->addItem(l->shown(i), l->items[std::size_t(i)]);
            box->setCurrentIndex(l->itemIndex);
            box->setEnabled(l->enabled);
        } else if (auto* list = findChild<QListWidget*>(l->control)) {
            const QSignalBlocker block(list);
            list->clear();
            for (int i = 0; i < l->count(); ++i) {
                auto* item = new QListWidgetItem(l->shown(i), list);
                item->setData(Qt::UserRole, l->items[std::size_t(i)]);
            }
            list->setCurrentRow(l->itemIndex);
            if (l->itemIndex < 0)
                list->clearSelection();
            if (l->topIndex > 0 && l->topIndex < list->count())
                list->scrollToItem(list->item(l->topIndex), QAbstractItemView::PositionAtTop);
            list->setEnabled(l->enabled);
        }
    }
    const std::pair<const char*, const DefinitionEdit*> edits[] = {
        {"AnzLBEdit", &k.AnzLBEdit},
        {"LaengeEinheitenEdit", &k.LaengeEinheitenEdit},
        {"TragschienenEinheitenEdit", &k.TragschienenEinheitenEdit},
        {"MaxLangLBEdit", &k.MaxLangLBEdit},
        {"AnzEinheitenEdit", &k.AnzEinheitenEdit},
        {"BlindeinheitenEdit", &k.BlindeinheitenEdit},
    };
    for (const auto& [name, e] : edits) {
        auto* edit = findChild<QLineEdit*>(QString::fromUtf8(name));
        if (!edit)
            continue;
        const QSignalBlocker block(edit);
        if (edit->text() != e->text) // an unchanged text keeps the cursor where the user left it
            edit->setText(e->text);
        edit->setEnabled(e->enabled);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, editColour(edit, e->colour));
        edit->setPalette(p);
        QFont f = edit->font();
        f.setBold(e->bold);
        edit->setFont(f);
    }
    // The arrows step on from the number the edit shows.
    const std::pair<const char*, const UpDownState*> upDowns[] = {{"UpDown1", &k.UpDown1},
                                                                  {"EinheitenC", &k.EinheitenC},
                                                                  {"BlindeinheitenUpDown", &k.BlindeinheitenUpDown}};
    for (const auto& [name, state] : upDowns) {
        if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(name)))
            w->setEnabled(state->enabled);
    }
    for (int i = 0; i < 3; ++i) {
        if (auto* box = findChild<QLabel*>(QStringLiteral("Image%1").arg(i + 1)))
            showPicture(box, k.images[i]);
    }
    // The core names the control to take the focus; moving it there is done once.
    if (!k.focus.isEmpty()) {
        const QString target = k.focus;
        core_->chain.focus.clear();
        if (QWidget* w = findChild<QWidget*>(target))
            w->setFocus(Qt::OtherFocusReason);
    }
}

void TForm006::showFormView()
{
    const FormView& a = core_->view;
    if (a.captionSet)
        setWindowTitle(a.windowCaption);
    for (const auto& [name, text] : a.texts) {
        if (QWidget* w = findChild<QWidget*>(name)) {
            core::setControlCaption(w, text.text);
            w->setVisible(text.visible);
        }
    }
    for (const ButtonPlace& place : a.buttons) {
        QPushButton* b = button(place.name);
        if (!b)
            continue;
        b->setText(place.caption);
        if (place.font)
            b->setFont(core::maskFont(*place.font, b->font()));
        b->setGeometry(core::scaledWidth(b, place.left), 8, core::scaledWidth(b, place.width), 25);
    }

    grid_->showView();
    showPriceControls();

    {
        // Programmatic changes of the tabs run no handler.
        const QSignalBlocker block(tabControl_);
        while (tabControl_->count() > int(a.tabs.size()))
            tabControl_->removeTab(tabControl_->count() - 1);
        for (int i = 0; i < int(a.tabs.size()); ++i) {
            if (i < tabControl_->count())
                tabControl_->setTabText(i, a.tabs[std::size_t(i)]);
            else
                tabControl_->addTab(a.tabs[std::size_t(i)]);
        }
        if (a.selectedTab >= 0 && a.selectedTab < tabControl_->count())
            tabControl_->setCurrentIndex(a.selectedTab);
    }
    if (!a.groupBox1.isEmpty())
        groupBox1_->setTitle(a.groupBox1);
    edit1_->setText(a.edit1);
    edit3_->setText(a.edit3);
    einheitenC_->setRange(a.unitsMin, a.unitsMax);
    blindeinheitenUpDown_->setRange(a.blindUnitsMin, 9999);
    showChain();
}

void TForm006::FormActivate(core::ui::Activation how)
{
    if (closed_)
        return;
    if (how == core::ui::Activation::Returned) {
        // The band is shown as the user left it, and the window stays where the user left it.
        // A walk would go past the stop where the user must choose (or where a wait, a walk or
        // a save is still running).
        core::formActivated();
        return;
    }
    core::ui::placeWithFrame(this, [this] { fitToScreen(); });
    run([this] {
        takeEditTexts();
        core_->FormActivate();
    });
    // Once more at the size the band's lists and grid have given the window.
    core::ui::placeWithFrame(this, [this] { fitToScreen(); });
}

void TForm006::fitToScreen()
{
    // As designed where the work area has room for it; otherwise the lists and the grid show
    // fewer lines, and what still does not fit scrolls.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QMargins frame = core::ui::frameMargins(this);
    const QSize room = screen ? screen->availableGeometry().size().shrunkBy(frame) : QSize(1024, 768);
    const auto compact = [this](bool on) {
        for (auto* list : findChildren<OptionListBox*>())
            list->setMinimumHeight(on ? kCompactListHeight : 0);
        grid_->setCompact(on);
        scroll_->setScrolling(on);
        core::ui::settleLayout(this);
    };
    compact(false);
    const QSize needed = minimumSizeHint();
    if (needed.height() > room.height() || needed.width() > room.width())
        compact(true);
    core::ui::fitAndCentre(this);
}

void TForm006::closeEvent(QCloseEvent* event)
{
    // Not while the core waits for a message: what it works on would be gone when it goes on.
    if (core_->busy()) {
        event->ignore();
        return;
    }
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    core::ui::runHandler([this] { core_->FormClose(); });
    core::formClosed(kFormNr);
}

void TForm006::Button80Click()
{
    if (!core_->Pruefe_ob_Aenderungen())
        return;
    InitFromMaskUntil(1);
    close();
}

void TForm006::Button01Click()
{
    takeEditTexts();
    const bool saved = core_->Speichere_Lichtbaender();
    showFormView();
    if (!saved)
        return;
    InitFromMaskUntil(1);
    close();
}

void TForm006::Button81Click()
{
    if (core_->Pruefe_ob_Aenderungen())
        close();
}

void installForm006(QWidget* mainWindow)
{
    const QPointer<QWidget> main(mainWindow);
    core::registerForm(kFormNr, [main]() -> core::FormCloser {
        QPointer<TForm006> form = TForm006::create(main);
        return [form] {
            if (form)
                form->close();
        };
    });
}

} // namespace configurator::ui
