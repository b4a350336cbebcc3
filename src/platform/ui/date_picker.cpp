#include "platform/ui/date_picker.h"

#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/locale.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// The arrow of a drop-down list, drawn by the style, for the calendar's button; drawn at twice
// the size so that it stays sharp on a scaled screen.
QIcon dropDownArrow(const QWidget* widget)
{
    constexpr int kSize = 16;
    QPixmap pixmap(2 * kSize, 2 * kSize);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(widget);
    option.rect = QRect(0, 0, kSize, kSize);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, widget);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

DatePicker::DatePicker(const QString& messageTitle, const QDate& first, const QDate& last, QWidget* parent)
    : QLineEdit(parent)
    , messageTitle_(messageTitle)
    , first_(first)
    , last_(last)
{
    QAction* open = addAction(dropDownArrow(this), QLineEdit::TrailingPosition);
    connect(open, &QAction::triggered, this, &DatePicker::showCalendar);
}

void DatePicker::setDate(const QDate& date)
{
    date_ = date;
    shown_ = formatDate(date);
    setText(shown_);
}

bool DatePicker::typed() const
{
    return text() != shown_;
}

QDate DatePicker::typedDate() const
{
    const QDate date = parseTypedDate(text());
    return date >= first_ && date <= last_ ? date : QDate();
}

void DatePicker::take(const QDate& date)
{
    const bool selected = hasSelectedText() && selectedText() == text();
    setDate(date);
    if (selected)
        selectAll();
}

bool DatePicker::takeTyped()
{
    if (!typed())
        return true;
    const QDate date = typedDate();
    if (date.isValid()) {
        take(date);
        return true;
    }
    const QString refused = text();
    setDate(date_);
    const QString example = formatDate(std::clamp(QDate(QDate::currentDate().year(), 12, 31), first_, last_));
    dialogs().message(messageTitle_, inProgramLanguage(QStringLiteral("\"%1\" ist kein gültiges Datum, das Datum bleibt %2. "
                                                                      "Ein Datum vom %3 bis zum %4 wird wie %5 eingegeben."),
                                                       QStringLiteral("\"%1\" is not a valid date; the date stays %2. "
                                                                      "Type a date like %5, from %3 to %4."))
                                         .arg(refused, shown_, formatDate(first_), formatDate(last_), example));
    return false;
}

void DatePicker::showCalendar()
{
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setObjectName(QStringLiteral("calendarPopup"));
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setDateRange(first_, last_);
        layout->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::pick);
        connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::pick);
    }
    const QDate typedDay = typedDate();
    calendar_->setSelectedDate(typedDay.isValid() ? typedDay : date_);
    popup_->adjustSize();
    // Below the field, kept on its screen.
    QRect place(mapToGlobal(rect().bottomLeft()), popup_->size());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (place.bottom() > area.bottom())
            place.moveBottom(mapToGlobal(rect().topLeft()).y() - 1);
        place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() - place.width() + 1)));
    }
    popup_->move(place.topLeft());
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DatePicker::pick(const QDate& date)
{
    popup_->hide();
    setDate(date);
    setFocus(Qt::PopupFocusReason);
    selectAll();
}

// A click that brings the focus into the field selects the whole date, as Tab does, so that a
// date typed after it replaces the one shown; a further click places the cursor. The focus
// arrives before the click, or with the window's activation after it.
void DatePicker::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        selectOnRelease_ = true;
    QLineEdit::mousePressEvent(event);
}

void DatePicker::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && !hasSelectedText())
        selectAll();
    selectOnRelease_ = false;
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    selectOnRelease_ = false;
    // Another window activated, or the calendar opened: the user has not left the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || !typed())
        return;
    const QDate date = typedDate();
    if (date.isValid()) {
        take(date);
        return;
    }
    // The refusal waits until the focus has moved: no message box opens in the middle of a
    // click. A form that reads the date first refuses it itself, and this finds nothing typed.
    QTimer::singleShot(0, this, [this] { takeTyped(); });
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    selectOnRelease_ = false;
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        takeTyped();
    QLineEdit::keyPressEvent(event);
}

} // namespace platform
