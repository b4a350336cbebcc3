#include "administration/ui/admin_form.h"

#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/navigation.h"
#include "core/ui/form_window.h"
#include "core/ui/mask_form.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace administration::ui {

namespace {
constexpr int kButtonTop = 8;
constexpr int kButtonHeight = 25;
constexpr int kDesignButtonWidth = 75;
constexpr int kPanelHeight = 41;

// An edit's length limit as the user meets it. QLineEdit's own limit would also cut the text the
// program shows, and a save would then store the cut text as the user's change. Here a text
// longer than the limit is acceptable only as the text shown or what deleting from it leaves;
// that holds for undo as well, so the edit never holds a text it refused. What is typed or
// pasted into a text within the limit is cut to the room left, as the limit of an edit does (a
// text cut so starts the edit's undo anew: QLineEdit takes a validator's text that way).
class TypedLength : public QValidator {
public:
    TypedLength(int limit, QObject* parent)
        : QValidator(parent)
        , limit_(limit)
    {
    }
    void setShown(const QString& text) { shown_ = text; }
    State validate(QString& input, int& pos) const override
    {
        if (input.size() > limit_ && !isLeftOfShown(input)) {
            // The insertion ends at the cursor; its end is cut when the text before it was
            // within the limit. Otherwise it is refused.
            const qsizetype excess = input.size() - limit_;
            if (accepted_.size() > limit_ || pos < excess)
                return Invalid;
            input.remove(pos - excess, excess);
            pos -= int(excess);
        }
        accepted_ = input;
        return Acceptable;
    }

private:
    // The shown text, or what deleting from it leaves.
    bool isLeftOfShown(const QString& input) const
    {
        qsizetype i = 0;
        for (const QChar c : std::as_const(shown_))
            if (i < input.size() && input[i] == c)
                ++i;
        return i == input.size();
    }

    int limit_;
    QString shown_;
    mutable QString accepted_; // the text last accepted: what the edit holds
};

} // namespace

AdminForm::AdminForm(int formNr, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , frame_(frameOf(formNr))
{
    core::ui::freeOnClose(this);
    setObjectName(QStringLiteral("Form%1").arg(formNr, 3, 10, QLatin1Char('0')));
    setWindowTitle(frame_.maskName);
    MaskReadOK = Set_Hauptmaske(frame_);
    if (MaskReadOK)
        core::applyWindowCaption(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(body_, 1);
    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("PanelButtons"));
    buttonPanel_->setFixedHeight(kPanelHeight);
    layout->addWidget(buttonPanel_);
    activation_ = new core::ui::FormActivation(this, [this](core::ui::Activation how) {
        if (closed_)
            return;
        if (how == core::ui::Activation::Created)
            FormActivate();
        else
            core::formActivated();
    });
}

QPushButton* AdminForm::button(const QString& name) const
{
    return buttonPanel_->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

QPushButton* AdminForm::addButton(const QString& name, const QString& designCaption, void (AdminForm::*handler)())
{
    // Design places: one after the other at the fixed advance, as the form resource has them.
    const int index = int(buttonPanel_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size());
    auto* b = new QPushButton(designCaption, buttonPanel_);
    b->setObjectName(name);
    const int left = frame_.fixedLeft >= 0 ? frame_.fixedLeft : frame_.firstLeft + index * frame_.missingAdvance;
    b->setGeometry(left, kButtonTop, kDesignButtonWidth, kButtonHeight);
    connect(b, &QPushButton::clicked, this, core::ui::handled([this, handler] { (this->*handler)(); }));
    buttonPanel_->setMinimumWidth(std::max(buttonPanel_->minimumWidth(), left + kDesignButtonWidth + 20));
    return b;
}

QLabel* AdminForm::maskLabel(const char* objectName, const char* field)
{
    auto* l = new QLabel(body_);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setTextFormat(Qt::PlainText);
    labels_.emplace_back(l, QString::fromUtf8(field));
    return l;
}

QLineEdit* AdminForm::boldEdit(const char* objectName, int maxLength)
{
    auto* e = new QLineEdit(body_);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setValidator(new TypedLength(maxLength, e));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(16);
    f.setBold(true);
    e->setFont(f);
    return e;
}

void AdminForm::showText(QLineEdit* edit, const QString& text)
{
    if (auto* limit = dynamic_cast<TypedLength*>(edit->findChild<QValidator*>(QString(), Qt::FindDirectChildrenOnly)))
        limit->setShown(text);
    edit->setText(text);
}

void AdminForm::Init_MaskText()
{
    if (!MaskReadOK)
        return;
    for (const auto& [label, field] : labels_)
        core::applyMaskField(label, field, ActMS);
}

void AdminForm::Init_Button()
{
    if (!MaskReadOK)
        return;
    int right = 0;
    for (const ButtonPlace& place : layoutButtons(frame_, ActMS)) {
        QPushButton* b = button(place.name);
        if (!b)
            continue;
        if (place.content) {
            core::applyMaskField(b, place.name, ActMS);
            b->move(place.left, b->y());
        }
        right = std::max(right, b->geometry().right());
    }
    buttonPanel_->setMinimumWidth(std::max(buttonPanel_->minimumWidth(), right + 20));
}

void AdminForm::Init_StringGrid1(QTableWidget* grid)
{
    if (MaskReadOK) {
        const GridSetup setup = gridSetup(ActMS);
        if (setup.found) {
            grid->setColumnCount(setup.colCount);
            grid->setColumnHidden(0, true);
            for (const GridColumn& c : setup.columns) {
                if (c.column < 0 || c.column >= grid->columnCount())
                    continue;
                grid->setColumnWidth(c.column, core::scaledWidth(grid, c.width));
                grid->setHorizontalHeaderItem(c.column, new QTableWidgetItem(c.heading));
            }
        }
    }
    const int rowHeight = std::max(1, grid->verticalHeader()->defaultSectionSize());
    StringGrid1Lines = grid->viewport()->height() / rowHeight;
}

void AdminForm::FormActivate()
{
    core::formActivated();
}

void AdminForm::backToMain()
{
    InitFromMaskUntil(1);
    close();
}

void AdminForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    core::ui::runHandler([this] { FormClose(); });
    core::formClosed(formNr());
}

} // namespace administration::ui
