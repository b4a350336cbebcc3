#pragma once
// A date field in place of the Windows date picker: the date as the program writes it (the
// program locale's short date format), typed whole in that form or picked from a calendar.
// Typing edits the text freely; the text is taken when the user leaves the field (Tab, a click
// elsewhere, a shortcut), presses Enter, or the form reads the date. A text that names no date
// is refused with a message in the program's language, and the field shows its date again; so
// is a date typed outside the field's range. A date set is shown as it is, in the range or not.
#include <QDate>
#include <QLineEdit>
#include <QString>

class QCalendarWidget;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace platform {

class DatePicker : public QLineEdit {
    Q_OBJECT
public:
    // `messageTitle`: the title of the refusal's message box; `first` to `last`: the dates typed
    // or picked that the field takes.
    DatePicker(const QString& messageTitle, const QDate& first, const QDate& last, QWidget* parent);

    // The date taken last: set, typed or picked.
    QDate date() const { return date_; }
    // Shows `date`; what was typed is dropped.
    void setDate(const QDate& date);
    // Takes what was typed. True when it names a date in the range (date() holds it now) or
    // nothing was typed; false otherwise: the user is told, and the field shows date() again.
    bool takeTyped();

    // The calendar below the field, on the date typed or shown. A day clicked (or chosen with
    // Enter) is taken; closed without a choice, nothing changes. F4 and Alt+Down open it too.
    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; } // none before the first opening

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool typed() const;
    QDate typedDate() const; // invalid when the text names no date in the range
    void take(const QDate& date);
    void pick(const QDate& date);

    QString messageTitle_;
    QDate first_;
    QDate last_;
    QDate date_;
    QString shown_; // the date's text as set: anything else in the field was typed
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    bool selectOnRelease_ = false;
};

} // namespace platform
