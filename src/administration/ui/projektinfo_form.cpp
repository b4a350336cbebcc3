/*
 * Shows the open project's information, read-only: three labels for the names and the place, then
 * a creation row and a change row, each with a date, a time and a user. The constructor lays these
 * out in a grid and disables or locks every field. FormCreate applies the mask texts and buttons
 * and then fills everything through Lese_Projektdaten. That method reads by VProjekt.VPIDStr when
 * a database exists and otherwise shows a default ProjectInfo.
 */
#include "administration/ui/projektinfo_form.h"

#include "administration/projektinfo.h"
#include "core/base/database.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/projekt_records.h"
#include "platform/locale.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace administration::ui {

TForm012::TForm012(QWidget* owner)
    : AdminForm(12, owner)
{
    // Column 0 holds the captions and columns 1 to 3 the values; the name and place labels span
    // all three value columns.
    auto* grid = new QGridLayout(body());
    auto plain = [&](const char* name) {
        auto* l = new QLabel(body());
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    grid->addWidget(maskLabel("Label1", "Projektname"), 0, 0, Qt::AlignRight);
    Label50 = plain("Label50");
    Label51 = plain("Label51");
    grid->addWidget(Label50, 0, 1, 1, 3);
    grid->addWidget(Label51, 1, 1, 1, 3);
    grid->addWidget(maskLabel("Label2", "Projektort"), 2, 0, Qt::AlignRight);
    Label52 = plain("Label52");
    grid->addWidget(Label52, 2, 1, 1, 3);
    // Row 3 carries the column headings above the date, time and user fields of rows 4 and 5.
    grid->addWidget(maskLabel("Label5", "Datum"), 3, 1);
    grid->addWidget(maskLabel("Label6", "Zeit"), 3, 2);
    grid->addWidget(maskLabel("Label7", "Benutzer"), 3, 3);
    // Creates one stamp row and assigns the new widgets through the references to the form's
    // members. Dates and times are disabled and the user edit is read-only, so none of the shown
    // stamps can be changed.
    auto row = [&](int r, const char* labelName, const char* field, QDateEdit*& date, const char* dateName, QTimeEdit*& time,
                   const char* timeName, QLineEdit*& user, const char* userName) {
        grid->addWidget(maskLabel(labelName, field), r, 0, Qt::AlignRight);
        date = new QDateEdit(body());
        date->setObjectName(QString::fromLatin1(dateName));
        // The date follows the platform's short date format, while the time always shows 24-hour
        // hours, minutes and seconds.
        date->setDisplayFormat(platform::shortDateFormat());
        date->setEnabled(false);
        time = new QTimeEdit(body());
        time->setObjectName(QString::fromLatin1(timeName));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        time->setEnabled(false);
        user = new QLineEdit(body());
        user->setObjectName(QString::fromLatin1(userName));
        user->setReadOnly(true);
        grid->addWidget(date, r, 1);
        grid->addWidget(time, r, 2);
        grid->addWidget(user, r, 3);
    };
    row(4, "Label3", "Erfassung", DateTimePicker1, "DateTimePicker1", DateTimePicker2, "DateTimePicker2", Edit1, "Edit1");
    row(5, "Label4", "Änderung", DateTimePicker3, "DateTimePicker3", DateTimePicker4, "DateTimePicker4", Edit2, "Edit2");
    // Column 3 takes the spare width, so the user edits grow with the window.
    grid->setColumnStretch(3, 1);
    addButton(QStringLiteral("Button81"), QStringLiteral("&Zurück"), &TForm012::Button81Click);
    resize(560, 260);
}

void TForm012::FormCreate()
{
    Init_MaskText();
    Init_Button();
    Lese_Projektdaten();
}

void TForm012::Lese_Projektdaten()
{
    ProjectInfo info;
    // Without a database, info keeps its default values and those are shown.
    if (DBK)
        info = administration::Lese_Projektdaten(*DBK, VProjekt.VPIDStr);
    Label50->setText(info.name1);
    Label51->setText(info.name2);
    Label52->setText(info.ort);
    // The minimum is set before the dates, and QDateEdit keeps its value within its range, so a
    // stored date earlier than 14 September 1752 is shown as that date.
    DateTimePicker1->setMinimumDate(QDate(1752, 9, 14));
    DateTimePicker3->setMinimumDate(QDate(1752, 9, 14));
    DateTimePicker1->setDate(info.erfDatum);
    DateTimePicker2->setTime(info.erfZeit);
    Edit1->setText(info.erfUser);
    DateTimePicker3->setDate(info.aendDatum);
    DateTimePicker4->setTime(info.aendZeit);
    Edit2->setText(info.aendUser);
}

void TForm012::Button81Click()
{
    // The only way out is closing this form; nothing is saved.
    close();
}

} // namespace administration::ui
