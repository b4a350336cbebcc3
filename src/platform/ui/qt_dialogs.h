#pragma once
// The dialog seam as the program shows it: Qt message boxes and file dialogs, and the
// application object that catches what escapes an event handler.
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <exception>
#include <memory>

namespace platform {

class QtDialogs : public Dialogs {
public:
    // `parent` (may be null) owns the boxes; without one the active window does.
    explicit QtDialogs(QWidget* parent = nullptr)
        : parent_(parent)
    {
    }

    void message(const QString& title, const QString& text) override;
    // Yes is the default button, Escape answers No.
    bool question(const QString& title, const QString& text) override;
    // `filter` in Qt's form ("Bilder (*.jpg *.bmp);;Alle Dateien (*)") or in the pipe form the
    // system's texts use ("Bilder|*.jpg;*.bmp|Alle Dateien|*.*").
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    // A box with a button per option; "&" in an option marks its Alt key.
    int choose(const QString& title, const QString& text, const QStringList& options) override;
    QString openFolder(const QString& title, const QString& folder) override;

    // The box message() or question() shows: texts come from the database, so they are plain
    // text, never rich text.
    static std::unique_ptr<QMessageBox> createBox(QWidget* parent, const QString& title, const QString& text, bool question);
    // A filter in the pipe form turned into Qt's; Qt's form unchanged.
    static QString qtFilter(const QString& filter);

private:
    QWidget* owner() const;
    // Runs the box's loop; the parent may be destroyed meanwhile, and the box with it.
    static int exec(std::unique_ptr<QMessageBox> box);
    QPointer<QWidget> parent_;
};

// Shows `error` through dialogs(): an exception nobody caught is shown, and the program goes on.
void showEscapedError(const std::exception& error);

// Runs `deliver`; a std::exception escaping it is shown and counts as an event not handled.
template <class Deliver> bool deliverShowingErrors(Deliver&& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        showEscapedError(error);
        return false;
    }
}

// An exception escaping an event handler is shown in a message box and the program goes on. The
// program's style (platform/ui/focus_style.h) is set from the start.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform
