/*
 * Implements the project form TForm003: the text edits from kProjectEdits, an installation date
 * and a remark, read from the stored project on creation and saved or handed on by its buttons.
 * shown_ holds the edits as last read or saved, and Pruefe_ob_Aenderungen compares the current
 * edits with it before the main-menu, back and next buttons leave. A failed read sets readFailed_,
 * which disables the save, delete and next buttons, blocks Speichere_Projekt and lets the form be
 * left without the question. Saving moves on to form 5; Button02 moves to form 12.
 */
#include "administration/ui/form003.h"

#include "administration/ui/party_edits.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/navigation.h"
#include "core/projekt_records.h"
#include "core/ui/event_handler.h"
#include "core/ui/mask_form.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/ui/date_picker.h"

#include <QDate>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

namespace administration::ui {

namespace {

// The text edits in the form's order, each with its label; the installation date follows the
// first.
constexpr PartyEdit<TForm003, ProjectEdits> kProjectEdits[] = {
    {&TForm003::Edit5, "Edit5", &ProjectEdits::bearbeiter, "Label3", "Bearbeiter"},
    {&TForm003::Edit1, "Edit1", &ProjectEdits::nr, "Label1", "Nummer"},
    {&TForm003::Edit2, "Edit2", &ProjectEdits::name1, "Label2", "Name"},
    {&TForm003::Edit3, "Edit3", &ProjectEdits::name2},
    {&TForm003::Edit4, "Edit4", &ProjectEdits::name3},
    {&TForm003::Edit6, "Edit6", &ProjectEdits::strasse, "Label4", "Strasse"},
    {&TForm003::Edit7, "Edit7", &ProjectEdits::plz, "Label5", "Postleitzahl"},
    {&TForm003::Edit8, "Edit8", &ProjectEdits::postfach, "Label6", "Postfach"},
    {&TForm003::Edit9, "Edit9", &ProjectEdits::pfplz, "Label7", "Postfach-Postleitzahl"},
    {&TForm003::Edit10, "Edit10", &ProjectEdits::land, "Label8", "Land"},
    {&TForm003::Edit11, "Edit11", &ProjectEdits::ort, "Label9", "Ort"},
};

// The remark: Tab moves on as from every other field; Ctrl+Tab types a tab where one is wanted.
class RemarkEdit : public QPlainTextEdit {
public:
    explicit RemarkEdit(QWidget* parent)
        : QPlainTextEdit(parent)
    {
        // With this, Tab moves the focus out of the remark instead of typing a tab.
        setTabChangesFocus(true);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only Ctrl alone counts; with any other modifier added, the key is handled as usual.
        if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
            insertPlainText(QStringLiteral("\t"));
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

QFont editFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

} // namespace

TForm003::TForm003(QWidget* owner)
    : AdminForm(3, owner)
{
    auto* form = new QFormLayout(body());
    form->setLabelAlignment(Qt::AlignRight);
    const std::span<const PartyEdit<TForm003, ProjectEdits>> edits(kProjectEdits);
    const auto addEdits = [&](std::span<const PartyEdit<TForm003, ProjectEdits>> some) {
        addTextEdits(
            *this, form, some, std::span<const ProjectText>(kProjectTexts),
            [this](const char* name, int capacity) { return boldEdit(name, capacity); },
            [this](const char* name, const char* field) { return maskLabel(name, field); });
    };
    // The person in charge, the installation date, then the number, the names and the address.
    addEdits(edits.first(1));
    // No installation is dated before 1900 or after 2099: such a year typed ("1.1.0024",
    // "31.12.9999") is a slip of the keys.
    DateTimePicker1 = new platform::DatePicker(kNoticeTitle, QDate(1900, 1, 1), QDate(2099, 12, 31), body());
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setFont(editFont(DateTimePicker1->font()));
    form->addRow(maskLabel("Label10", "Installationsdatum"), DateTimePicker1);
    // The rest of the table comes after the date: the number, the names and the address.
    addEdits(edits.subspan(1));
    // The two remark labels are stacked and right-aligned in the one label cell beside the remark
    // editor.
    auto* remark = new QWidget(body());
    auto* remarkLabels = new QVBoxLayout(remark);
    remarkLabels->setContentsMargins(0, 0, 0, 0);
    remarkLabels->addWidget(maskLabel("Label12", "Bemerkung-1"), 0, Qt::AlignRight);
    remarkLabels->addWidget(maskLabel("Label13", "Bemerkung-2"), 0, Qt::AlignRight);
    remarkLabels->addStretch();
    Memo1 = new RemarkEdit(body());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(editFont(Memo1->font()));
    form->addRow(remark, Memo1);

    addButton(QStringLiteral("Button01"), QString(), &TForm003::Button01Click)->setDefault(true);
    addButton(QStringLiteral("Button02"), QString(), &TForm003::Button02Click);
    addButton(QStringLiteral("Button03"), QString(), &TForm003::Button03Click);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &TForm003::Button80Click);
    addButton(QStringLiteral("Button81"), QStringLiteral("&Zurück"), &TForm003::Button81Click);
    addButton(QStringLiteral("Button82"), QStringLiteral("&Weiter"), &TForm003::Button82Click);
    resize(993, 660);
}

void TForm003::FormCreate()
{
    if (!MaskReadOK)
        return;
    Init_MaskText();
    Init_Button();
    Lese_Projekt();
}

void TForm003::showEdits(const ProjectEdits& e)
{
    showEditTexts(*this, kProjectEdits, e, [](QLineEdit* edit, const QString& text) { showText(edit, text); });
    DateTimePicker1->setDate(e.datum);
    // Line ends are turned into the editor's on showing and back into the stored form in edits(),
    // which shown_ and the save use.
    Memo1->setPlainText(toEditorLineEnds(e.bemerk));
}

ProjectEdits TForm003::edits() const
{
    ProjectEdits e;
    readEditTexts(*this, kProjectEdits, e);
    e.datum = DateTimePicker1->date();
    e.bemerk = toStoredLineEnds(Memo1->toPlainText());
    return e;
}

void TForm003::Lese_Projekt()
{
    if (!DBK)
        return;
    ProjectEdits e;
    const ProjectRead result = administration::Lese_Projekt(*DBK, e);
    // readFailed_ stays set for the life of the form; no later read clears it.
    if (result == ProjectRead::Failed) {
        // Nothing was read: saving these edits would overwrite the stored project.
        readFailed_ = true;
        for (const char* name : {"Button01", "Button03", "Button82"})
            button(QString::fromLatin1(name))->setEnabled(false);
        return;
    }
    showEdits(e);
    // shown_ is taken from edits() after showing rather than from e, so later comparisons see both
    // sides converted the same way.
    shown_ = edits();
}

bool TForm003::dateTaken()
{
    // A date typed that is no date is refused, and nothing is saved: the user corrects it there.
    if (DateTimePicker1->takeTyped())
        return true;
    DateTimePicker1->setFocus();
    return false;
}

bool TForm003::Speichere_Projekt()
{
    // After a failed read nothing is saved, whichever way the save is reached.
    if (!DBK || readFailed_)
        return false;
    if (!dateTaken())
        return false;
    ProjectSave result = ProjectSave::Failed;
    // If the handler reports an error, nothing counts as saved and shown_ is left unchanged.
    if (!core::ui::runHandler([&] { result = administration::Speichere_Projekt(*DBK, edits(), ActMS); }))
        return false;
    // The focus goes to the field whose missing value stopped the save.
    if (result == ProjectSave::MissingBearbeiter)
        Edit5->setFocus();
    else if (result == ProjectSave::MissingName)
        Edit2->setFocus();
    // shown_ moves only on a real save, so unsaved edits are still asked about when the user
    // leaves.
    if (result == ProjectSave::Saved)
        shown_ = edits();
    return result == ProjectSave::Saved;
}

bool TForm003::Pruefe_ob_Aenderungen()
{
    // Nothing was read, so there is nothing to lose, and leaving is allowed without the question.
    if (readFailed_)
        return true;
    // A typed date that is not valid stops the user from leaving, as well as from saving.
    if (!dateTaken())
        return false;
    return askToSave(projectChanged(edits(), shown_), kProjectQuestion, [this] { return Speichere_Projekt(); });
}

void TForm003::Weiter()
{
    // This form closes only when the hand-over to form 5 succeeds.
    if (core::handOver(3, 5))
        close();
}

void TForm003::Button01Click()
{
    if (Speichere_Projekt())
        Weiter();
}

void TForm003::Button02Click()
{
    Activate_Form(12, 3);
    close();
}

void TForm003::Button03Click()
{
    // If the delete fails or there is no database, the form stays open.
    if (!DBK || !core::ui::runHandler([] { deleteProject(*DBK); }))
        return;
    close();
}

void TForm003::Button80Click()
{
    if (Pruefe_ob_Aenderungen())
        backToMain();
}

void TForm003::Button81Click()
{
    if (Pruefe_ob_Aenderungen())
        close();
}

void TForm003::Button82Click()
{
    if (!Pruefe_ob_Aenderungen())
        return;
    // The customer form and the configurator work on a saved project only: a new project the
    // user chose not to save keeps the user here, with nothing written.
    if (VProjekt.VPIDStr.isEmpty()) {
        platform::dialogs().message(kNoticeTitle, kProjectNotSaved);
        return;
    }
    Weiter();
}

} // namespace administration::ui
