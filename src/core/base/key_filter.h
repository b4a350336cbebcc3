#pragma once
// The key filter of edit fields, and the sound of a refused key.
#include <QChar>
#include <QString>

#include <functional>

namespace core {

// The sound of a refused key. Without a hook nothing sounds; the edit-field filter installs
// the application's beep when no hook is set, tests install a counter.
using BeepHook = std::function<void()>;
BeepHook setBeepHook(BeepHook hook); // returns the previous hook
bool hasBeepHook();
void beep();

class ScopedBeepHook {
public:
    explicit ScopedBeepHook(BeepHook hook)
        : previous_(setBeepHook(std::move(hook)))
    {
    }
    ~ScopedBeepHook() { setBeepHook(std::move(previous_)); }
    ScopedBeepHook(const ScopedBeepHook&) = delete;
    ScopedBeepHook& operator=(const ScopedBeepHook&) = delete;

private:
    BeepHook previous_;
};

} // namespace core

// Key filter of edit fields: Key is changed in place; a refused key becomes QChar(0) and beeps.
void Edit_Key(const QString& KeyType, QChar& Key);
