// The configurator form's price controls: the level labels as click targets, the percent with
// its up-down, the discount check box and the number of light bands; and the description's
// colours.
#include "configurator/ui/form006.h"

#include "core/ui/edit_key_filter.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace configurator::ui {

namespace {

// The level labels in display order; their price types.
const char* const kLevelTypes[] = {"IB", "EK", "I5", "I4", "I3", "I2", "I1"};

// The level that has the focus shows it by its underlined name; the labels keep their size.
void showLevelFocus(QLabel* level, bool focused)
{
    QFont font = level->font();
    font.setUnderline(focused);
    level->setFont(font);
}

} // namespace

void TForm006::connectPriceControls()
{
    core::EditKeyFilter::install(edit2_, QStringLiteral("Zahlen"));
    core::EditKeyFilter::install(anzLBEdit_, QStringLiteral("Zahlen"));
    const auto percent = [this] { run([this] { core_->Check_Edit2(edit2_->text()); }); };
    const auto bands = [this] { run([this] { core_->Check_AnzLBEdit(anzLBEdit_->text()); }); };
    connect(edit2_, &QLineEdit::returnPressed, this, percent);
    onUserFocusOut(edit2_, percent);
    connect(upDown2_, &UpDownButtons::clicked, this, percent);
    connect(anzLBEdit_, &QLineEdit::returnPressed, this, bands);
    onUserFocusOut(anzLBEdit_, bands);
    connect(upDown1_, &UpDownButtons::clicked, this, bands);
    connect(checkBox1_, &QCheckBox::clicked, this, [this](bool checked) { run([&] { core_->CheckBox1Click(checked); }); });
    // The price levels: reached by Tab, chosen by Space or Enter as by a click. A click leaves
    // the focus where it was.
    for (QLabel* level : levelLabels_) {
        level->setFocusPolicy(Qt::TabFocus);
        showLevelFocus(level, false);
    }
}

namespace {

// A click on a price level, or Space or Enter on the one that has the focus.
bool choosesLevel(const QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier
               ? key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
               : false;
}

} // namespace

bool TForm006::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* level = qobject_cast<QLabel*>(watched))
            showLevelFocus(level, event->type() == QEvent::FocusIn);
    }
    if (choosesLevel(event)) {
        for (std::size_t i = 0; i < levelLabels_.size(); ++i) {
            if (watched == levelLabels_[i]) {
                run([&] { core_->LABEL_Click(QString::fromLatin1(kLevelTypes[i])); });
                return true;
            }
        }
    }
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && bandEditEvent(edit, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm006::showPriceControls()
{
    const PriceView& p = core_->view.preise;
    for (std::size_t i = 0; i < levelLabels_.size(); ++i) {
        QLabel* level = levelLabels_[i];
        QPalette pal = level->palette();
        const bool current = p.level == int(i) + 1;
        pal.setColor(QPalette::Window, current ? QColor(Qt::red) : palette().color(QPalette::Button));
        pal.setColor(QPalette::WindowText, current ? QColor(Qt::white) : palette().color(QPalette::WindowText));
        level->setPalette(pal);
        level->setVisible(p.levelVisible[i]);
    }
    panel1_->setVisible(p.panel1);
    // What the core shows is no user's change: no handler runs.
    {
        const QSignalBlocker block(checkBox1_);
        checkBox1_->setChecked(p.checkBox1);
    }
    if (!edit2_->hasFocus() || edit2_->text() != p.edit2)
        edit2_->setText(p.edit2);

    QPalette pal = edit1_->palette();
    QFont font = edit1_->font();
    font.setBold(p.edit1Highlighted);
    pal.setColor(QPalette::Base, p.edit1Highlighted ? QColor(Qt::yellow) : palette().color(QPalette::Base));
    pal.setColor(QPalette::Text, p.edit1Highlighted ? palette().color(QPalette::Text)
                                                    : palette().color(QPalette::Disabled, QPalette::WindowText));
    edit1_->setPalette(pal);
    edit1_->setFont(font);
}

} // namespace configurator::ui
