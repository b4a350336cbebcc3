/*
 * Gives an edit a pair of arrow buttons that change the whole number shown in it by one, kept
 * within a range, and then emit clicked. Both buttons go through step(), which reads the edit's
 * text afresh on every click, so the number can be typed or set by other code in between.
 */
#include "configurator/ui/up_down_buttons.h"

#include "platform/locale.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace configurator::ui {

UpDownButtons::UpDownButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , buddy_(buddy)
    , minimum_(minimum)
    , maximum_(maximum)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("up"));
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QStringLiteral("down"));
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

// Only later clicks use the new bounds. The number already in the edit is not clamped.
void UpDownButtons::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void UpDownButtons::step(int by)
{
    // The position is the number the edit shows, typed or set; from a fraction the arrows go
    // to the next whole number in their direction.
    const std::optional<double> value = platform::parseNumber(buddy_->text().trimmed());
    // Example: "2.5" goes up to 3 and down to 2. If the text is empty or not a number, from
    // becomes minimum_ - by, so either arrow lands on minimum_.
    const double from = value ? (by > 0 ? std::floor(*value) : std::ceil(*value)) : minimum_ - by;
    // The clamp is done in double before the cast to int, so a number far out of range still ends
    // up at a bound.
    const int next = int(std::clamp(from + by, double(minimum_), double(maximum_)));
    buddy_->setText(QString::number(next));
    emit clicked();
}

} // namespace configurator::ui
