#include "administration/ui/form003.h"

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

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace administration::ui {

namespace {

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
    Edit5 = boldEdit("Edit5", 60);
    form->addRow(maskLabel("Label3", "Bearbeiter"), Edit5);
    DateTimePicker1 = new QDateEdit(body());
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(platform::shortDateFormat());
    DateTimePicker1->setFont(editFont(DateTimePicker1->font()));
    form->addRow(maskLabel("Label10", "Installationsdatum"), DateTimePicker1);
    Edit1 = boldEdit("Edit1", 30);
    form->addRow(maskLabel("Label1", "Nummer"), Edit1);
    Edit2 = boldEdit("Edit2", 60);
    Edit3 = boldEdit("Edit3", 60);
    Edit4 = boldEdit("Edit4", 60);
    form->addRow(maskLabel("Label2", "Name"), Edit2);
    form->addRow(QString(), Edit3);
    form->addRow(QString(), Edit4);
    Edit6 = boldEdit("Edit6", 60);
    form->addRow(maskLabel("Label4", "Strasse"), Edit6);
    Edit7 = boldEdit("Edit7", 20);
    form->addRow(maskLabel("Label5", "Postleitzahl"), Edit7);
    Edit8 = boldEdit("Edit8", 60);
    form->addRow(maskLabel("Label6", "Postfach"), Edit8);
    Edit9 = boldEdit("Edit9", 20);
    form->addRow(maskLabel("Label7", "Postfach-Postleitzahl"), Edit9);
    Edit10 = boldEdit("Edit10", 30);
    form->addRow(maskLabel("Label8", "Land"), Edit10);
    Edit11 = boldEdit("Edit11", 60);
    form->addRow(maskLabel("Label9", "Ort"), Edit11);
    auto* remark = new QWidget(body());
    auto* remarkLabels = new QVBoxLayout(remark);
    remarkLabels->setContentsMargins(0, 0, 0, 0);
    remarkLabels->addWidget(maskLabel("Label12", "Bemerkung-1"), 0, Qt::AlignRight);
    remarkLabels->addWidget(maskLabel("Label13", "Bemerkung-2"), 0, Qt::AlignRight);
    remarkLabels->addStretch();
    Memo1 = new QPlainTextEdit(body());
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
    const std::pair<QLineEdit*, QString> texts[] = {
        {Edit1, e.nr},  {Edit2, e.name1},    {Edit3, e.name2}, {Edit4, e.name3}, {Edit5, e.bearbeiter}, {Edit6, e.strasse},
        {Edit7, e.plz}, {Edit8, e.postfach}, {Edit9, e.pfplz}, {Edit10, e.land}, {Edit11, e.ort},
    };
    for (const auto& [edit, text] : texts)
        showText(edit, text);
    DateTimePicker1->setDate(e.datum);
    Memo1->setPlainText(toEditorLineEnds(e.bemerk));
}

ProjectEdits TForm003::edits() const
{
    ProjectEdits e;
    e.nr = Edit1->text();
    e.name1 = Edit2->text();
    e.name2 = Edit3->text();
    e.name3 = Edit4->text();
    e.bearbeiter = Edit5->text();
    e.strasse = Edit6->text();
    e.plz = Edit7->text();
    e.postfach = Edit8->text();
    e.pfplz = Edit9->text();
    e.land = Edit10->text();
    e.ort = Edit11->text();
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
    if (result == ProjectRead::Failed) {
        // Nothing was read: saving these edits would overwrite the stored project.
        readFailed_ = true;
        for (const char* name : {"Button01", "Button03", "Button82"})
            button(QString::fromLatin1(name))->setEnabled(false);
        return;
    }
    showEdits(e);
    shown_ = edits();
}

bool TForm003::Speichere_Projekt()
{
    if (!DBK || readFailed_)
        return false;
    ProjectSave result = ProjectSave::Failed;
    if (!core::ui::runHandler([&] { result = administration::Speichere_Projekt(*DBK, edits(), ActMS); }))
        return false;
    if (result == ProjectSave::MissingBearbeiter)
        Edit5->setFocus();
    else if (result == ProjectSave::MissingName)
        Edit2->setFocus();
    if (result == ProjectSave::Saved)
        shown_ = edits();
    return result == ProjectSave::Saved;
}

bool TForm003::Pruefe_ob_Aenderungen()
{
    if (readFailed_)
        return true;
    return askToSave(projectChanged(edits(), shown_), kProjectQuestion, [this] { return Speichere_Projekt(); });
}

void TForm003::Weiter()
{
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
