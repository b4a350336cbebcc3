/*
 * Implements the program's dialog calls with Qt. message(), question() and choose() build a
 * plain-text QMessageBox with createBox() and run it through exec(). The file and folder calls go
 * to QFileDialog's static functions, with pipe-form filters turned into Qt's form by qtFilter().
 * owner() supplies each dialog's parent, and Application sends every event through
 * deliverShowingErrors().
 */
#include "platform/ui/qt_dialogs.h"

#include "platform/ui/focus_style.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QList>
#include <QPushButton>

namespace platform {

QWidget* QtDialogs::owner() const
{
    // parent_ is a QPointer, so a destroyed parent reads as null and the active window is used
    // instead; that may be null too, which leaves the box without a parent.
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

std::unique_ptr<QMessageBox> QtDialogs::createBox(QWidget* parent, const QString& title, const QString& text, bool question)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    if (question) {
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

int QtDialogs::exec(std::unique_ptr<QMessageBox> box)
{
    // A box with a parent belongs to it: when the parent goes while the box is open, the box goes
    // with it (and exec() answers Rejected). Only a box still there is deleted here.
    const QPointer<QMessageBox> shown = box->parent() ? box.release() : box.get();
    const int answer = shown->exec();
    // box is empty only when it gave up ownership above; the QPointer is null if the parent
    // already deleted the box, and deleting null does nothing.
    if (!box)
        delete shown.data();
    return answer;
}

void QtDialogs::message(const QString& title, const QString& text)
{
    exec(createBox(owner(), title, text, false));
}

bool QtDialogs::question(const QString& title, const QString& text)
{
    // A box destroyed together with its parent answers Rejected, which is not Yes, so it counts as
    // No.
    return exec(createBox(owner(), title, text, true)) == QMessageBox::Yes;
}

QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner(), title, folder, qtFilter(filter));
}

QString QtDialogs::saveFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(owner(), title, folder, qtFilter(filter));
}

int QtDialogs::choose(const QString& title, const QString& text, const QStringList& options)
{
    auto box = createBox(owner(), title, text, false);
    box->setStandardButtons(QMessageBox::NoButton);
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < options.size(); ++i) {
        // The last option takes the reject role only when there are at least two options: with
        // {"Ja", "Nein", "Abbrechen"}, index 2 is the way out, while a single option stays an
        // accept button.
        const bool wayOut = i > 0 && i == options.size() - 1;
        buttons.append(box->addButton(options.at(i), wayOut ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    if (!buttons.isEmpty()) {
        box->setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
        // With a single option, the same button is both the default and the Escape button.
        box->setEscapeButton(buttons.back());
    }
    // Told when a button is pressed; the box may go with its parent before exec() returns.
    int chosen = -1;
    QObject::connect(box.get(), &QMessageBox::buttonClicked, box.get(),
                     [&chosen, buttons](QAbstractButton* button) { chosen = int(buttons.indexOf(button)); });
    exec(std::move(box));
    return chosen;
}

QString QtDialogs::openFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(owner(), title, folder);
}

QString QtDialogs::qtFilter(const QString& filter)
{
    // Text without '|', or text that already holds ";;", is taken to be in Qt's form and returned
    // as is.
    if (!filter.contains(QLatin1Char('|')) || filter.contains(QLatin1String(";;")))
        return filter;
    // "Name|pattern;pattern|Name|pattern": pairs of a name and its patterns.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Name and patterns are read two at a time, and a trailing name without patterns is dropped:
    // "Bilder|*.jpg;*.bmp|Alle|*.*" becomes "Bilder (*.jpg *.bmp);;Alle (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << parts.at(i).trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

void showEscapedError(const std::exception& error)
{
    dialogs().message(QStringLiteral(" Fehlermeldung "), QString::fromUtf8(error.what()));
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    useProgramStyle();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A std::exception from any handler turns into false for this event instead of leaving the
    // event loop.
    return deliverShowingErrors([&] { return QApplication::notify(receiver, event); });
}

} // namespace platform
