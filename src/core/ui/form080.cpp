/*
 * Builds the wait dialog and lets it close itself. The constructor reads the text behind
 * Unit080::VMeldung, puts up to four of its lines on a raised panel sized to the widest line, and
 * sets Unit080::VAktiv. Each activation places the window 70 pixels below its owner's top and
 * starts Timer1 with Unit080::VInterval. Every tick asks core::waitDialogShouldClose whether to
 * close. closed_ is shared by the activation routine and closeEvent, so that nothing runs after
 * the first close.
 */
#include "core/ui/form080.h"

#include "core/base/numbers.h"
#include "core/meldungen.h"
#include "core/navigation.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace core::ui {

QFont messageLineFont()
{
    QFont f;
    // Qt tries the families in this order and takes the first one that is installed.
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

// A fresh QFontMetrics is taken on the same font the labels get, so the widest line measured here
// and each label's width agree.
int messageLineWidth(const QString& text)
{
    return QFontMetrics(messageLineFont()).horizontalAdvance(text);
}

// `labels` must have room for `count` entries. Each label is a child of the panel and starts
// hidden; the x of 40 holds only until placeLine sets the label's geometry.
QFrame* createTextPanel(QWidget* form, QLabel** labels, int count)
{
    auto* panel = new QFrame(form);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(panel);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setFont(messageLineFont());
        label->move(40, core::labelTop(i + 1));
        label->hide();
        labels[i] = label;
    }
    return panel;
}

// Width and height come from the text itself, so the label is exactly as large as its line.
void placeLine(QLabel* label, const QString& text, int n, int panelWidth, bool halvesToEven)
{
    const int w = messageLineWidth(text);
    label->setText(text);
    label->setGeometry(core::labelLeft(panelWidth, w, halvesToEven), core::labelTop(n), w,
                       QFontMetrics(label->font()).height());
    // The message windows disable every label after creating it; only the labels placed here
    // become enabled again.
    label->setEnabled(true);
    label->show();
}

} // namespace core::ui

TForm080::TForm080(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , owner_(owner)
{
    setObjectName(QStringLiteral("Form080"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("M."));
    Unit080::VAktiv = true;

    // The panel and labels must exist before any text is placed in them.
    Panel1 = core::ui::createTextPanel(this, Labels.data(), int(Labels.size()));
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TForm080::Timer1OnTimer);

    const core::WaitDialogText text = core::readWaitDialogText(Unit080::VMeldung);
    // Without a caption in the text, the title set above stays.
    if (text.hasCaption)
        setWindowTitle(text.caption);
    int widest = 0;
    for (const QString& line : text.shown)
        widest = std::max(widest, core::ui::messageLineWidth(line));
    const core::TextPanelSize panel = core::textPanelSize(text.shownCount, widest);
    Panel1->setGeometry(0, 0, panel.width, panel.height);
    for (int i = 0; i < 4; ++i) {
        // A label with empty text is skipped and stays hidden.
        if (!text.labels[i].isEmpty())
            core::ui::placeLine(Labels[i], text.labels[i], i + 1, panel.width, true);
    }
    setFixedSize(panel.width, panel.height);
    activation_ = new core::ui::FormActivation(
        this,
        [this](core::ui::Activation) {
            if (!closed_)
                FormActivate();
        },
        {}, core::ui::FormActivation::Kind::Dialog);
}

TForm080::~TForm080()
{
    // Destroyed with the main window at the end: no dialog is left shown.
    if (!closed_)
        Unit080::VAktiv = false;
}

void TForm080::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show by the program activates at once; spontaneous shows are left to the tracker.
    if (!event->spontaneous())
        activation_->activateNow();
}

void TForm080::FormActivate()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    const int top = owner_ ? owner_->geometry().top() : 0;
    // On a 1920-pixel screen with a 501-pixel panel, (1920 - 501) / 2.0 = 709.5, and
    // core::roundHalfEven turns that into a whole pixel.
    move(core::roundHalfEven((screenWidth - Panel1->width()) / 2.0), top + 70);
    Timer1->start(Unit080::VInterval);
}

void TForm080::Timer1OnTimer()
{
    if (core::waitDialogShouldClose())
        close();
}

void TForm080::closeEvent(QCloseEvent* event)
{
    event->accept();
    Timer1->stop();
    if (closed_)
        return;
    closed_ = true;
    core::waitDialogClosed();
}
