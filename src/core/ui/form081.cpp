/*
 * Builds the modeless message windows from a shared core::MessageWindow state that holds the
 * caption, the lines, the request and the answer. The constructor creates the panel, the labels,
 * the buttons and the timer, and lays them out once. Each activation tells the state, centres the
 * window and may start the timer. The back button answers false and the continue button true
 * before closing. closeEvent and the destructor report the end to the state.
 */
#include "core/ui/form081.h"

#include "core/ui/form080.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

TMessageForm::TMessageForm(std::shared_ptr<core::MessageWindow> state, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , state_(std::move(state))
{
    // With this attribute, closing the window also deletes it, so the destructor runs after
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(state_->caption());

    Panel1 = core::ui::createTextPanel(this, Labels.data(), int(Labels.size()));
    // Disabled here so that only the lines layoutWindow places become enabled.
    for (QLabel* label : Labels)
        label->setEnabled(false);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Button81 = new QPushButton(QStringLiteral("&zurück"), Panel2);
    Button81->setObjectName(QStringLiteral("Button81"));
    // Return presses the button that has the focus, as Space does.
    Button81->setAutoDefault(true);
    connect(Button81, &QPushButton::clicked, this, [this] {
        // The answer is stored before close(), so the state already holds it when closeEvent calls
        // leave() and closed().
        state_->setAnswer(false);
        close();
    });
    // Only the Meldung03 kind gets a continue button; for any other kind Button01 stays null, and
    // layoutWindow checks for that.
    if (state_->kind() == core::MessageKind::Meldung03) {
        Button01 = new QPushButton(QStringLiteral("&weiter"), Panel2);
        Button01->setObjectName(QStringLiteral("Button01"));
        Button01->setAutoDefault(true);
        connect(Button01, &QPushButton::clicked, this, [this] {
            state_->setAnswer(true);
            close();
        });
    }
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TMessageForm::Timer1OnTimer);
    // Every widget it sizes exists by now.
    layoutWindow();
    activation_ = new core::ui::FormActivation(
        this,
        [this](core::ui::Activation) {
            // A window whose state is already closed ignores later activations.
            if (state_->isClosed())
                return;
            state_->activated();
            FormActivate();
        },
        [this] { state_->leave(); }, core::ui::FormActivation::Kind::Dialog);
}

TMessageForm::~TMessageForm()
{
    // Freed with the main window at the end without being closed: the callers are released.
    state_->closed();
}

void TMessageForm::layoutWindow()
{
    int widest = 0;
    for (const QString& line : state_->lineTexts())
        widest = std::max(widest, core::ui::messageLineWidth(line));
    // The panel size comes from the number of lines and the widest one, in the same way as in the
    // wait dialog.
    const core::TextPanelSize panel = core::textPanelSize(state_->lineCount(), widest);
    Panel1->setGeometry(0, 0, panel.width, panel.height);
    const auto& labels = state_->labels();
    for (int i = 0; i < 9; ++i) {
        if (!labels[i].shown)
            continue;
        QLabel* label = Labels[i];
        // An invalid colour leaves the label's default palette in place.
        if (labels[i].colour.isValid()) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, labels[i].colour);
            label->setPalette(p);
        }
        // Unlike the wait dialog, halves are not rounded to even here.
        core::ui::placeLine(label, labels[i].text, i + 1, panel.width, false);
    }
    const bool question = state_->kind() == core::MessageKind::Meldung03;
    // A row height of 0 means no buttons: the row is disabled and hidden, and the window is only
    // as high as the text panel.
    const core::ButtonRowLayout row = core::buttonRowLayout(panel.height, panel.width, state_->request().button, question);
    Panel2->setGeometry(0, row.top, row.width, row.height);
    Panel2->setEnabled(row.height > 0);
    const int buttonTop = 10;
    const int buttonHeight = 25;
    Button81->setGeometry(row.backLeft, buttonTop, core::kMessageButtonWidth, buttonHeight);
    Button81->setEnabled(row.height > 0);
    if (Button01) {
        Button01->setGeometry(row.continueLeft, buttonTop, core::kMessageButtonWidth, buttonHeight);
        Button01->setEnabled(row.height > 0);
        // Without a continue button, hiding Panel2 is enough to hide its child Button81.
        Button01->setVisible(row.height > 0);
        Button81->setVisible(row.height > 0);
    }
    Panel2->setVisible(row.height > 0);
    // With a panel 200 high and a row at top 200 that is 45 high, the window becomes 245 high.
    setFixedSize(panel.width, row.height > 0 ? row.top + row.height : panel.height);
}

void TMessageForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show by the program activates at once; spontaneous shows are left to the tracker.
    if (!event->spontaneous())
        activation_->activateNow();
}

void TMessageForm::FormActivate()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024 by 768 area is assumed.
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The x centres the panel's width, and the y centres the whole height, button row included.
    move(core::centredPosition(s.width(), Panel1->width()), core::centredPosition(s.height(), height()));
    // The timer runs only when the request asks for it.
    if (state_->request().startHM)
        Timer1->start(state_->request().interval);
}

void TMessageForm::Timer1OnTimer()
{
    if (state_->timerSaysClose())
        close();
}

void TMessageForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    Timer1->stop();
    // On a second close the timer is stopped again, but the state is not told twice.
    if (state_->isClosed())
        return;
    state_->leave();
    state_->closed();
}

TForm081::TForm081(std::shared_ptr<core::MessageWindow> state, QWidget* owner)
    : TMessageForm(std::move(state), owner)
{
    setObjectName(QStringLiteral("Form081"));
}
