#include "administration/ui/firma_form.h"

#include "administration/kunde.h"
#include "core/base/database.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/startup.h"
#include "platform/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace administration::ui {

TForm004::TForm004(QWidget* owner)
    : AdminForm(4, owner)
{
    auto* form = new QFormLayout(body());
    form->setLabelAlignment(Qt::AlignRight);
    Edit2 = boldEdit("Edit2", 60);
    Edit3 = boldEdit("Edit3", 60);
    form->addRow(maskLabel("Label2", "Name"), Edit2);
    form->addRow(QString(), Edit3);
    Edit6 = boldEdit("Edit6", 60);
    form->addRow(maskLabel("Label3", "Strasse"), Edit6);
    Edit7 = boldEdit("Edit7", 20);
    form->addRow(maskLabel("Label5", "Postleitzahl"), Edit7);
    Edit8 = boldEdit("Edit8", 60);
    form->addRow(maskLabel("Label6", "Postfach"), Edit8);
    Edit9 = boldEdit("Edit9", 20);
    form->addRow(maskLabel("Label7", "Postfach-PLZ"), Edit9);
    Edit10 = boldEdit("Edit10", 30);
    form->addRow(maskLabel("Label8", "Land"), Edit10);
    Edit11 = boldEdit("Edit11", 60);
    form->addRow(maskLabel("Label4", "Ort"), Edit11);
    Edit12 = boldEdit("Edit12", 60);
    form->addRow(maskLabel("Label9", "Telefon"), Edit12);
    Edit13 = boldEdit("Edit13", 60);
    form->addRow(maskLabel("Label10", "Telefax"), Edit13);
    Edit14 = boldEdit("Edit14", 60);
    form->addRow(maskLabel("Label11", "e-Mail"), Edit14);

    addButton(QStringLiteral("Button01"), QString(), &TForm004::Button01Click)->setDefault(true);
    addButton(QStringLiteral("Button02"), QString(), &TForm004::Button02Click);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &TForm004::Button80Click);
    resize(640, 440);
}

void TForm004::FormCreate()
{
    Init_MaskText();
    Init_Button();
    CompanyEdits e;
    if (DBK) {
        kinds_ = Lese_Kommunikationsarten(*DBK);
        Lese_Firma(*DBK, e, kinds_);
    }
    showEdits(e);
    Edit2->setFocus();
}

void TForm004::showEdits(const CompanyEdits& e)
{
    const std::pair<QLineEdit*, QString> texts[] = {
        {Edit2, e.name1},        {Edit3, e.name2},    {Edit6, e.strasse},    {Edit7, e.plz},
        {Edit8, e.postfach},     {Edit9, e.pfplz},    {Edit10, e.land},      {Edit11, e.ort},
        {Edit12, e.kom.telefon}, {Edit13, e.kom.fax}, {Edit14, e.kom.email},
    };
    for (const auto& [edit, text] : texts)
        showText(edit, text);
}

CompanyEdits TForm004::edits() const
{
    CompanyEdits e;
    e.name1 = Edit2->text();
    e.name2 = Edit3->text();
    e.strasse = Edit6->text();
    e.plz = Edit7->text();
    e.postfach = Edit8->text();
    e.pfplz = Edit9->text();
    e.land = Edit10->text();
    e.ort = Edit11->text();
    e.kom = {Edit12->text(), Edit13->text(), Edit14->text()};
    return e;
}

bool TForm004::Speichere_Firma()
{
    if (!DBK)
        return false;
    FirmaSave result = FirmaSave::Failed;
    if (!runShown([&] { result = administration::Speichere_Firma(*DBK, edits(), kinds_, ActMS); }))
        return false;
    if (result == FirmaSave::MissingName)
        Edit2->setFocus();
    if (result == FirmaSave::Saved)
        takeSnapshot(edits());
    return result == FirmaSave::Saved;
}

bool TForm004::Pruefe_ob_Aenderungen()
{
    return askToSave(companyChanged(edits()), kDatenQuestion, [this] { return Speichere_Firma(); });
}

void TForm004::Button01Click()
{
    if (Speichere_Firma())
        backToMain();
}

void TForm004::Button02Click()
{
    if (!platform::dialogs().question(kNoticeTitle, kDeleteQuestion) || !DBK)
        return;
    CompanyEdits e;
    if (!runShown([&] { deleteCompany(*DBK, e); }))
        return;
    showEdits(e);
    Edit2->setFocus();
}

void TForm004::closeEvent(QCloseEvent* event)
{
    const bool open = !isClosed();
    AdminForm::closeEvent(event);
    if (open)
        Init_Unit098_PGM_Variable();
}

void TForm004::Button80Click()
{
    if (Pruefe_ob_Aenderungen())
        backToMain();
}

} // namespace administration::ui
