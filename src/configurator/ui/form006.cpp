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

OptionListBox* list(QWidget* parent, const QString& name)
{
    auto* l = new OptionListBox(parent);
    l->setObjectName(name);
    l->setMinimumWidth(150);
    l->setMaximumHeight(90);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

// Arrows beside an edit.
UpDownButtons* upDown(QWidget* parent, const char* name, QLineEdit* buddy, int minimum, int maximum)
{
    auto* u = new UpDownButtons(buddy, minimum, maximum, parent);
    u->setObjectName(QString::fromUtf8(name));
    return u;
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
    return qobject_cast<QPushButton*>(namedControl(name));
}

QWidget* TForm006::namedControl(const QString& name) const
{
    QWidget* control = findChild<QWidget*>(name);
    if (!control)
        qCritical("The configurator window has no control named \"%s\"", qUtf8Printable(name));
    return control;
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
    comboBox1_ = new QComboBox(groupBox1_);
    comboBox1_->setObjectName(core_->chain.ComboBox1.control);
    QFont bold = comboBox1_->font();
    bold.setBold(true);
    comboBox1_->setFont(bold);
    comboBox1_->setMinimumWidth(200);
    top->addWidget(comboBox1_);
    edit1_ = edit(groupBox1_, QStringLiteral("Edit1"), true);
    edit1_->setToolTip(QStringLiteral("Beschreibung des Lichtbands"));
    edit1_->setForegroundRole(QPalette::PlaceholderText);
    top->addWidget(edit1_, 1);

    // Option lists: a labelled list in a column of a group, named for the chain's list it shows.
    const auto addList = [this](QGridLayout* grid, int at, QWidget* parent, const char* labelName, const QString& caption,
                                OptionList ChainView::*shows) {
        grid->addWidget(label(parent, labelName, caption), 0, at);
        OptionListBox* box = list(parent, (core_->chain.*shows).control);
        lists_.emplace_back(shows, box);
        grid->addWidget(box, 1, at);
    };
    auto* lists = new QHBoxLayout;
    content->addLayout(lists);
    auto* g8 = new QGroupBox(groupBox1_);
    g8->setObjectName(QStringLiteral("GroupBox8"));
    auto* g8l = new QGridLayout(g8);
    addList(g8l, 0, g8, "Label11", QStringLiteral(" Verdrahtung"), &ChainView::VerdrahtungListBox);
    addList(g8l, 1, g8, "Label6", QStringLiteral(" Schutzart"), &ChainView::SchutzartListBox);
    addList(g8l, 2, g8, "Label7", QStringLiteral(" Wattage"), &ChainView::WattageListBox);
    addList(g8l, 3, g8, "Label10", QStringLiteral(" Vorschaltgerät"), &ChainView::VorschaltgeraetListBox);
    addList(g8l, 4, g8, "Label16", QStringLiteral(" Geräteträger"), &ChainView::GeraetetraegerListBox);
    lists->addWidget(g8);
    auto* lists2 = new QHBoxLayout;
    content->addLayout(lists2);
    auto* g3 = new QGroupBox(groupBox1_);
    g3->setObjectName(QStringLiteral("GroupBox3"));
    auto* g3l = new QGridLayout(g3);
    g3l->addWidget(label(g3, "Label1", QStringLiteral(" Tragschiene")), 0, 0);
    addList(g3l, 1, g3, "Label18", QStringLiteral(" Farbe Tragschiene"), &ChainView::FarbeTragschieneListBox);
    addList(g3l, 2, g3, "Label17", QStringLiteral(" Befestigung"), &ChainView::AufhaengerListBox);
    g3l->addWidget(label(g3, "Label29", QStringLiteral(" Enddeckel")), 0, 3);
    addList(g3l, 4, g3, "Label28", QStringLiteral(" Farbe Enddeckel"), &ChainView::EnddeckelFarbListBox);
    lists2->addWidget(g3);
    auto* g6 = new QGroupBox(groupBox1_);
    g6->setObjectName(QStringLiteral("GroupBox6"));
    auto* g6l = new QGridLayout(g6);
    addList(g6l, 0, g6, "Label3", QStringLiteral(" Reflektor"), &ChainView::ReflektorListBox);
    addList(g6l, 1, g6, "Label4", QStringLiteral(" Innenreflektor"), &ChainView::IReflektorListbox);
    addList(g6l, 2, g6, "Label5", QStringLiteral(" Raster"), &ChainView::RasterListBox);
    for (int i = 0; i < 3; ++i) {
        auto* image = new QLabel(g6);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setFixedSize(120, 90);
        image->setAlignment(Qt::AlignCenter);
        g6l->addWidget(image, 2, i);
        images_[std::size_t(i)] = image;
    }
    lists2->addWidget(g6);

    auto* lists3 = new QHBoxLayout;
    content->addLayout(lists3);
    auto* g4 = new QGroupBox(groupBox1_);
    g4->setObjectName(QStringLiteral("GroupBox4"));
    auto* g4l = new QGridLayout(g4);
    addList(g4l, 0, g4, "Label24", QStringLiteral(" Blindeinheit"), &ChainView::BlindeinheitListBox);
    addList(g4l, 1, g4, "Label21", QStringLiteral(" Netzeinspeisteil"), &ChainView::NetzeinspeisteilListBox);
    lists3->addWidget(g4);
    auto* g2 = new QGroupBox(groupBox1_);
    g2->setObjectName(QStringLiteral("GroupBox2"));
    auto* g2l = new QGridLayout(g2);
    // The band definition: each edit right of its caption, the counts with their arrows, the
    // lengths with their unit.
    const auto addEdit = [this, g2, g2l](int row, int at, const char* labelName, const QString& caption,
                                         DefinitionEdit ChainView::*shows, bool readOnly) {
        g2l->addWidget(label(g2, labelName, caption), row, at);
        QLineEdit* e = edit(g2, (core_->chain.*shows).control, readOnly);
        g2l->addWidget(e, row, at + 1);
        return e;
    };
    const auto addArrows = [g2, g2l](int row, const char* name, QLineEdit* buddy, int minimum) {
        UpDownButtons* arrows = upDown(g2, name, buddy, minimum, 9999);
        g2l->addWidget(arrows, row, 2);
        return arrows;
    };
    anzLBEdit_ = addEdit(0, 0, "Label12", QStringLiteral("Anzahl Lichtbänder"), &ChainView::AnzLBEdit, false);
    upDown1_ = addArrows(0, "UpDown1", anzLBEdit_, 1);
    anzEinheitenEdit_ = addEdit(1, 0, "Label15", QStringLiteral("Einheiten"), &ChainView::AnzEinheitenEdit, false);
    einheitenC_ = addArrows(1, "EinheitenC", anzEinheitenEdit_, 0);
    blindeinheitenEdit_ = addEdit(2, 0, "Label23", QStringLiteral("Blindeinheiten"), &ChainView::BlindeinheitenEdit, false);
    blindeinheitenUpDown_ = addArrows(2, "BlindeinheitenUpDown", blindeinheitenEdit_, 0);
    maxLangLBEdit_ = addEdit(0, 3, "Label20", QStringLiteral("max. Länge"), &ChainView::MaxLangLBEdit, false);
    g2l->addWidget(label(g2, "Label14", QStringLiteral("[m]")), 0, 5);
    laengeEinheitenEdit_ = addEdit(1, 3, "Label19", QStringLiteral("Länge Lichtband"), &ChainView::LaengeEinheitenEdit, true);
    g2l->addWidget(label(g2, "Label13", QStringLiteral("[m]")), 1, 5);
    tragschienenEinheitenEdit_ =
        addEdit(2, 3, "Label25", QStringLiteral("Tragschienen-"), &ChainView::TragschienenEinheitenEdit, true);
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
    edit2_ = edit(panel1_, QStringLiteral("Edit2"));
    p1l->addWidget(edit2_);
    upDown2_ = upDown(panel1_, "UpDown2", edit2_, 0, 100);
    p1l->addWidget(upDown2_);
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
    edit3_ = edit(groupBox1_, QStringLiteral("Edit3"), true);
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
    const auto addButton = [this](const char* name, const auto& onClick) {
        auto* b = new QPushButton(QString::fromUtf8(name), panel4_);
        b->setObjectName(QString::fromUtf8(name));
        connect(b, &QPushButton::clicked, this, onClick);
    };
    const auto act = [this](void (Konfigurator::*handler)()) {
        return [this, handler] {
            run([&] {
                takeEditTexts();
                (core_.get()->*handler)();
            });
        };
    };
    addButton("Button01", core::ui::handled([this] { Button01Click(); }));
    addButton("Button02", act(&Konfigurator::Button02Click));
    addButton("Button03", act(&Konfigurator::Button03Click));
    addButton("Button04", act(&Konfigurator::Button04Click));
    addButton("Button80", core::ui::handled([this] { Button80Click(); }));
    addButton("Button81", core::ui::handled([this] { Button81Click(); }));
    wireBandEdits();
    connectLists();
    connectPriceControls();
}

void TForm006::connectLists()
{
    // A series chosen starts the band again from the series, then takes the choice. Passing
    // through the box (Tab, a click that chooses nothing) changes nothing.
    connect(comboBox1_, &QComboBox::activated, this, [this](int index) {
        run([&] {
            core_->LichtbandartOnEnter();
            core_->clickListItem(core_->chain.ComboBox1.control, index);
        });
    });
    // A click or a selection moved by the keyboard; none while a walk, a wait or a save runs
    // (the core refuses it, and the redraw shows the band's choice again).
    for (const auto& list : lists_) {
        const auto shows = list.first; // clang 14 cannot capture a structured binding
        connect(list.second, &OptionListBox::chosen, this,
                [this, shows](int row) { run([&] { core_->clickListItem((core_->chain.*shows).control, row); }); });
    }
}

namespace {

// A list as the chain leaves it; the window runs no handler meanwhile.
void showList(QComboBox* box, const OptionList& l)
{
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < l.count(); ++i)
        box->addItem(l.shown(i), l.items[std::size_t(i)]);
    box->setCurrentIndex(l.itemIndex);
    box->setEnabled(l.enabled);
}

void showList(QListWidget* list, const OptionList& l)
{
    const QSignalBlocker block(list);
    list->clear();
    for (int i = 0; i < l.count(); ++i) {
        auto* item = new QListWidgetItem(l.shown(i), list);
        item->setData(Qt::UserRole, l.items[std::size_t(i)]);
    }
    list->setCurrentRow(l.itemIndex);
    if (l.itemIndex < 0)
        list->clearSelection();
    if (l.topIndex > 0 && l.topIndex < list->count())
        list->scrollToItem(list->item(l.topIndex), QAbstractItemView::PositionAtTop);
    list->setEnabled(l.enabled);
}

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

// A band-definition edit as the chain leaves it.
void showEdit(QLineEdit* edit, const DefinitionEdit& e)
{
    const QSignalBlocker block(edit);
    if (edit->text() != e.text) // an unchanged text keeps the cursor where the user left it
        edit->setText(e.text);
    edit->setEnabled(e.enabled);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, editColour(edit, e.colour));
    edit->setPalette(p);
    QFont f = edit->font();
    f.setBold(e.bold);
    edit->setFont(f);
}

} // namespace

std::array<TForm006::BandEdit, 6> TForm006::bandEdits() const
{
    return {{{anzLBEdit_, &ChainView::AnzLBEdit},
             {laengeEinheitenEdit_, &ChainView::LaengeEinheitenEdit},
             {tragschienenEinheitenEdit_, &ChainView::TragschienenEinheitenEdit},
             {maxLangLBEdit_, &ChainView::MaxLangLBEdit},
             {anzEinheitenEdit_, &ChainView::AnzEinheitenEdit},
             {blindeinheitenEdit_, &ChainView::BlindeinheitenEdit}}};
}

void TForm006::wireBandEdits()
{
    const std::pair<QLineEdit*, const char*> typed[] = {{maxLangLBEdit_, "Gleitkomma, positiv"},
                                                        {anzEinheitenEdit_, "Zahlen"},
                                                        {blindeinheitenEdit_, "Zahlen"}};
    for (const auto& [edit, keyType] : typed) {
        core::EditKeyFilter::install(edit, QString::fromUtf8(keyType));
        edit->installEventFilter(this);
    }
    // The number of bands is checked with the price controls; a click into it is the chain's.
    anzLBEdit_->installEventFilter(this);
    // An arrow click steps the number in the edit and checks it; typing is checked only when
    // the edit is left or Enter is pressed, never key by key.
    connect(einheitenC_, &UpDownButtons::clicked, this, [this] { runCheck(anzEinheitenEdit_); });
    connect(blindeinheitenUpDown_, &UpDownButtons::clicked, this, [this] { runCheck(blindeinheitenEdit_); });
}

void TForm006::takeEditTexts()
{
    ChainView& a = core_->chain;
    for (const BandEdit& e : bandEdits())
        (a.*(e.shows)).text = e.edit->text();
}

void TForm006::runCheck(QLineEdit* edit)
{
    run([&] {
        takeEditTexts();
        if (edit == maxLangLBEdit_)
            core_->Check_MaxLangLBEdit(true);
        else if (edit == anzEinheitenEdit_)
            core_->Check_AnzEinheitenEdit();
        else if (edit == blindeinheitenEdit_)
            core_->Check_BlindeinheitenEdit();
    });
}

bool TForm006::bandEditEvent(QLineEdit* edit, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && edit != anzLBEdit_) {
            runCheck(edit);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        if (isUserFocus(static_cast<QFocusEvent*>(event)->reason()) && edit != anzLBEdit_)
            runCheck(edit);
        break;
    case QEvent::MouseButtonPress:
        core::ui::runHandler([&] {
            if (edit == anzLBEdit_)
                core_->AnzLBEditOnClick();
            else if (edit == maxLangLBEdit_)
                core_->MaxLangLBEditOnClick();
            else if (edit == anzEinheitenEdit_)
                core_->AnzEinheitenEditOnClick();
            else if (edit == blindeinheitenEdit_)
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
    showList(comboBox1_, k.ComboBox1);
    for (const auto& [shows, box] : lists_)
        showList(box, k.*shows);
    for (const BandEdit& e : bandEdits())
        showEdit(e.edit, k.*(e.shows));
    // The arrows step on from the number the edit shows.
    upDown1_->setEnabled(k.UpDown1.enabled);
    einheitenC_->setEnabled(k.EinheitenC.enabled);
    blindeinheitenUpDown_->setEnabled(k.BlindeinheitenUpDown.enabled);
    for (std::size_t i = 0; i < images_.size(); ++i)
        showPicture(images_[i], k.images[i]);
    // The core names the control to take the focus; moving it there is done once.
    if (!k.focus.isEmpty()) {
        const QString target = k.focus;
        core_->chain.focus.clear();
        if (QWidget* w = namedControl(target))
            w->setFocus(Qt::OtherFocusReason);
    }
}

void TForm006::showFormView()
{
    const FormView& a = core_->view;
    if (a.captionSet)
        setWindowTitle(a.windowCaption);
    for (const auto& [name, text] : a.texts) {
        if (QWidget* w = namedControl(name)) {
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
    const QMargins frame = core::ui::frameMarginsRoundedUp(this);
    const QSize room = screen ? screen->availableGeometry().size().shrunkBy(frame) : QSize(1024, 768);
    const auto compact = [this](bool on) {
        for (const auto& list : lists_)
            list.second->setMinimumHeight(on ? kCompactListHeight : 0);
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
