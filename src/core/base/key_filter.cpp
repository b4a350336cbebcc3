/*
 * Filters single keystrokes for edit fields by a named key type, rewriting or refusing the key,
 * and plays a refusal sound through a replaceable hook. The hook lives in one function-local
 * static. setBeepHook swaps it and hands back the old one, so ScopedBeepHook can restore it.
 */
#include "core/base/key_filter.h"

#include "core/base/strings.h"
#include "platform/locale.h"

namespace {

core::BeepHook& beepHook()
{
    static core::BeepHook hook;
    return hook;
}

} // namespace

namespace core {

BeepHook setBeepHook(BeepHook hook)
{
    BeepHook previous = std::move(beepHook());
    beepHook() = std::move(hook);
    return previous;
}

bool hasBeepHook()
{
    return static_cast<bool>(beepHook());
}

void beep()
{
    if (beepHook())
        beepHook()();
}

} // namespace core

void Edit_Key(const QString& KeyType, QChar& Key)
{
    // Backspace passes under every key type.
    if (Key == QChar(u'\b'))
        return;
    const bool digit = core::isAsciiDigit(Key);
    const bool plus = Key == u'+';
    const bool minus = Key == u'-';
    // An unknown key type, or an unknown Gleitkomma variant, leaves allowed true and the key
    // untouched.
    bool allowed = true;
    if (KeyType == u"Zahlen") {
        allowed = digit;
    } else if (KeyType == u"Numerisch") {
        allowed = digit || plus || minus;
    } else if (KeyType == u"Numerisch, positiv") {
        allowed = digit || plus;
    } else if (KeyType == u"Numerisch, negativ") {
        allowed = digit || minus;
    } else if (KeyType.startsWith(u"Gleitkomma")) {
        const bool separator = Key == platform::decimalSeparator();
        if (KeyType == u"Gleitkomma")
            allowed = digit || plus || minus || separator;
        else if (KeyType == u"Gleitkomma, positiv")
            allowed = digit || plus || separator;
        else if (KeyType == u"Gleitkomma, negativ")
            allowed = digit || minus || separator;
    } else if (KeyType == u"Zeit") {
        // A point is turned into a colon before the check, so it is accepted.
        if (Key == u'.')
            Key = QChar(u':');
        allowed = digit || Key == u':';
    } else if (KeyType == u"Grossbuchstaben") {
        Key = Grossbuchstaben(QString(Key)).at(0);
    } else if (KeyType == u"Kleinbuchstaben") {
        // Only ASCII A to Z change, by the fixed offset: 'A' (65) becomes 'a' (97).
        if (Key >= u'A' && Key <= u'Z')
            Key = QChar(char16_t(Key.unicode() + (u'a' - u'A')));
    }
    if (!allowed) {
        Key = QChar(0);
        core::beep();
    }
}
