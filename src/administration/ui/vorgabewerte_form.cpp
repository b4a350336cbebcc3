/*
 * Builds and runs the defaults form: a group box whose grid holds captions, edits, combo boxes and
 * UpDown pairs of arrow buttons that step a number shown in an edit. FormCreate fills the controls
 * from readDefaults, and edits() collects them back into DefaultsEdits. Speichere_Vorgaben checks
 * the collected values with checkDefaults, and on a refusal shows the message and moves the focus
 * to that setting's control through control() before anything is stored. Button01 saves and
 * returns to the main window; Button80 asks about changes first.
 */
#include "administration/ui/vorgabewerte_form.h"

#include "core/base/database.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/ui/event_handler.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace administration::ui {

// UpDown does not place its buttons; the caller puts up and down into a layout. Both buttons and
// this object are children of parent, so they live as long as it does.
UpDown::UpDown(QLineEdit* edit, int min, int max, int position, QWidget* parent)
    : QObject(parent)
    , edit_(edit)
    , min_(min)
    , max_(max)
    , position_(position)
{
    up = new QToolButton(parent);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(parent);
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::step(int delta)
{
    // The position moves from position_ itself, not from the edit's text, so a number typed into
    // the edit is not what a click steps from. The result stays within min and max: with min 0,
    // max 100 and position 100, an up click stays at 100, yet the text is rewritten and stepped is
    // still emitted.
    position_ = std::clamp(position_ + delta, min_, max_);
    edit_->setText(QLocale().toString(position_));
    emit stepped();
}

namespace {

// Editable with NoInsert, so typed text never becomes a new item; fill does the sorting, not the
// box.
QComboBox* sortedCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void fill(QComboBox* box, QStringList items, const QString& text)
{
    items.sort(Qt::CaseInsensitive);
    box->clear();
    box->addItems(items);
    // After addItems an editable box selects its first item; clearing the index first lets the
    // stored text show even when it is not in the list.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

TForm009::TForm009(QWidget* owner)
    : AdminForm(9, owner)
{
    auto* outer = new QVBoxLayout(body());
    auto* group = new QGroupBox(body());
    group->setObjectName(QStringLiteral("GroupBox1"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    // Shared by the lambdas: label places its caption at the current row, and the caller advances
    // row once the row is complete.
    int row = 0;
    auto label = [&](const char* name, const char* field) {
        QLabel* l = maskLabel(name, field);
        // The mask label is moved into the group box, where this grid lives.
        l->setParent(group);
        grid->addWidget(l, row, 0, Qt::AlignRight);
        return l;
    };
    auto edit = [&](const char* name, int maxLength) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };

    label("Label1", "Programmversion");
    Label50 = new QLabel(group);
    Label50->setObjectName(QStringLiteral("Label50"));
    grid->addWidget(Label50, row++, 1);

    label("Label2", "Logo für Druckausgaben");
    Edit1 = edit("Edit1", 255);
    SpeedButton1 = new QToolButton(group);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    connect(SpeedButton1, &QToolButton::clicked, this, core::ui::handled([this] { SpeedButton1Click(); }));
    grid->addWidget(Edit1, row, 1, 1, 3);
    grid->addWidget(SpeedButton1, row++, 4);

    label("Label3", "Preisart");
    ComboBox1 = sortedCombo(group, "ComboBox1");
    grid->addWidget(ComboBox1, row++, 1);

    // One numeric row: a caption, an edit showing the start position, both arrows side by side
    // without spacing in column 2, and an optional range caption in column 3; the lambda advances
    // row itself.
    auto upDownRow = [&](const char* labelName, const char* field, QLineEdit*& e, const char* editName, UpDown*& ud, int min,
                         int max, int position, const char* rangeName, const char* rangeField) {
        label(labelName, field);
        e = edit(editName, 32);
        e->setText(QLocale().toString(position));
        ud = new UpDown(e, min, max, position, group);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(0);
        buttons->addWidget(ud->up);
        buttons->addWidget(ud->down);
        grid->addWidget(e, row, 1);
        grid->addLayout(buttons, row, 2);
        if (rangeName) {
            QLabel* range = maskLabel(rangeName, rangeField);
            range->setParent(group);
            grid->addWidget(range, row, 3);
        }
        ++row;
    };
    // Discount steps from 0 to 100, starting at 40.
    upDownRow("Label4", "Rabatt auf Bruttopreis", Edit2, "Edit2", UpDown1, 0, 100, 40, nullptr, nullptr);
    upDownRow("Label5", "Mehrwertsteuersatz", Edit3, "Edit3", UpDown2, 0, 1000, 160, nullptr, nullptr);
    Edit3->setText(QStringLiteral("160"));
    // Only the VAT up-down has a form handler: a step shows vatText of the position in Edit3
    // instead of the plain number that step wrote.
    connect(UpDown2, &UpDown::stepped, this, core::ui::handled([this] { UpDown2Click(); }));
    // The top, bottom and right margins step from 8 to 50 and the left margin from 15 to 50, each
    // starting at its minimum.
    upDownRow("Label6", "Rand oben", Edit4, "Edit4", UpDown3, 8, 50, 8, "Label10", "Bereich oben");
    upDownRow("Label7", "Rand links", Edit5, "Edit5", UpDown4, 15, 50, 15, "Label11", "Bereich links");
    upDownRow("Label8", "Rand unten", Edit6, "Edit6", UpDown5, 8, 50, 8, "Label12", "Bereich unten");
    upDownRow("Label9", "Rand rechts", Edit7, "Edit7", UpDown6, 8, 50, 8, "Label13", "Bereich rechts");

    label("Label14", "Sprache");
    ComboBox2 = sortedCombo(group, "ComboBox2");
    grid->addWidget(ComboBox2, row++, 1);
    label("Label15", "Standardwährung");
    ComboBox3 = sortedCombo(group, "ComboBox3");
    grid->addWidget(ComboBox3, row++, 1);
    grid->setColumnStretch(3, 1);

    addButton(QStringLiteral("Button01"), QString(), &TForm009::Button01Click)->setDefault(true);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &TForm009::Button80Click);
    resize(930, 517);
}

void TForm009::FormCreate()
{
    Init_MaskText();
    Init_Button();
    if (!DBK)
        return;
    // Without a database every control keeps the value it was given at construction.
    const DefaultsEdits e = readDefaults(*DBK);
    Label50->setText(e.version);
    Edit1->setText(e.logo);
    fill(ComboBox1, e.preisarten, e.preisart);
    Edit2->setText(e.rabatt);
    UpDown1->setPosition(e.rabattPos);
    Edit3->setText(e.mwst);
    UpDown2->setPosition(e.mwstPos);
    // A stored margin sets only the edit; its up-down keeps the form's position.
    Edit4->setText(e.randOben);
    Edit5->setText(e.randLinks);
    Edit6->setText(e.randUnten);
    Edit7->setText(e.randRechts);
    fill(ComboBox2, e.sprachen, e.sprache);
    fill(ComboBox3, e.waehrungen, e.waehrung);
}

DefaultsEdits TForm009::edits() const
{
    DefaultsEdits e;
    e.version = Label50->text();
    e.logo = Edit1->text();
    e.preisart = ComboBox1->currentText();
    e.rabatt = Edit2->text();
    e.mwst = Edit3->text();
    e.randOben = Edit4->text();
    e.randLinks = Edit5->text();
    e.randUnten = Edit6->text();
    e.randRechts = Edit7->text();
    e.sprache = ComboBox2->currentText();
    e.waehrung = ComboBox3->currentText();
    return e;
}

// Maps each setting that checkDefaults can refuse to the widget that takes the focus.
QWidget* TForm009::control(DefaultSetting v) const
{
    switch (v) {
    case DefaultSetting::Logo: return Edit1;
    case DefaultSetting::Preisart: return ComboBox1;
    case DefaultSetting::Rabatt: return Edit2;
    case DefaultSetting::MWST: return Edit3;
    case DefaultSetting::RandOben: return Edit4;
    case DefaultSetting::RandLinks: return Edit5;
    case DefaultSetting::RandUnten: return Edit6;
    case DefaultSetting::RandRechts: return Edit7;
    case DefaultSetting::Sprache: return ComboBox2;
    case DefaultSetting::Waehrung: return ComboBox3;
    }
    return nullptr;
}

bool TForm009::Speichere_Vorgaben()
{
    if (!DBK)
        return false;
    const DefaultsEdits e = edits();
    // A refused value shows its message and moves the focus to its control, and nothing is stored.
    if (const auto error = checkDefaults(e)) {
        platform::dialogs().message(kNoticeTitle, error->message);
        control(error->field)->setFocus();
        return false;
    }
    // The result is runHandler's result for the store.
    return core::ui::runHandler([&] { administration::Speichere_Vorgaben(*DBK, e); });
}

bool TForm009::Pruefe_ob_Aenderungen()
{
    return askToSave(defaultsChanged(edits()), kDataQuestion, [this] { return Speichere_Vorgaben(); });
}

void TForm009::UpDown2Click()
{
    Edit3->setText(vatText(UpDown2->position()));
}

void TForm009::SpeedButton1Click()
{
    // The dialog starts at the current logo path and admits any file.
    const QString file = platform::dialogs().openFile(QStringLiteral("Auswahl Logo für Druckausgabe"), Edit1->text(),
                                                      QStringLiteral("Pfad für Logo für Druckausgabe (*.*)|*.*"));
    // An empty result, as from a cancelled dialog, leaves the path unchanged.
    if (!file.isEmpty())
        Edit1->setText(file);
}

void TForm009::Button01Click()
{
    // Returns to the main window only after a successful save; a refused value keeps the form
    // open.
    if (Speichere_Vorgaben())
        backToMain();
}

void TForm009::Button80Click()
{
    // A refused value keeps the form open with the focus on it.
    if (Pruefe_ob_Aenderungen())
        backToMain();
}

} // namespace administration::ui
