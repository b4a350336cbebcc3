/*
 * Filters typing into a QLineEdit by running each typed or committed character through Edit_Key,
 * which may change a character or null it. Key presses whose text comes through unchanged go on to
 * the edit. Changed text is inserted by the filter itself and the key is swallowed. Input-method
 * commits are rewritten in place and passed on.
 */
#include "core/ui/edit_key_filter.h"

#include "core/base/key_filter.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace core {

EditKeyFilter::EditKeyFilter(const QString& keyType, QObject* parent)
    : QObject(parent)
    , keyType_(keyType)
{
    // A refused key should be heard; tests install their own hook before.
    if (!hasBeepHook())
        setBeepHook([] { QApplication::beep(); });
}

EditKeyFilter* EditKeyFilter::install(QLineEdit* edit, const QString& keyType)
{
    auto* filter = new EditKeyFilter(keyType, edit);
    edit->installEventFilter(filter);
    return filter;
}

QString EditKeyFilter::filtered(const QString& text) const
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // Edit_Key may change c; a c that is null afterwards is dropped.
        Edit_Key(keyType_, c);
        if (!c.isNull())
            result += c;
    }
    return result;
}

bool EditKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit->isReadOnly())
        return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty())
            return false; // arrows, Delete, Home, ...
        // Shortcuts (Ctrl+C, Alt+letter) are not typing; Ctrl+Alt is AltGr on some systems.
        const Qt::KeyboardModifiers mods = key->modifiers();
        const bool ctrl = mods.testFlag(Qt::ControlModifier);
        const bool alt = mods.testFlag(Qt::AltModifier);
        if (((ctrl || alt) && !(ctrl && alt)) || mods.testFlag(Qt::MetaModifier))
            return false;
        // Control characters other than backspace (Enter, Escape, Tab) are the form's business.
        for (QChar c : text)
            if ((c.unicode() < 32 && c != u'\b') || c.unicode() == 127)
                return false;

        const QString result = filtered(text);
        // Unchanged text is left to QLineEdit's own handling. Otherwise the event is consumed and
        // the result inserted, so a fully refused key inserts nothing.
        if (result == text)
            return false;
        if (!result.isEmpty())
            edit->insert(result);
        return true;
    }

    if (event->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString commit = im->commitString();
        if (!commit.isEmpty()) {
            const QString result = filtered(commit);
            // The event still goes on, so the edit applies the filtered commit with the same
            // replacement range.
            if (result != commit)
                im->setCommitString(result, im->replacementStart(), im->replacementLength());
        }
        return false;
    }

    return QObject::eventFilter(watched, event);
}

} // namespace core
