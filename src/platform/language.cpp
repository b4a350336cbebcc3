/*
 * Holds the program's language in file-level state and swaps Qt's translator to match it.
 * `languageNamed` maps a settings name to a language, `setProgramLanguage` stores it and passes it
 * on to the locale code before loading the translation, and `programLanguage` reads the stored
 * value back.
 */
#include "platform/language.h"

#include "platform/locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

QLocale::Language currentLanguage = QLocale::German;
// Owns the translator currently installed; it is removed from the application before it is
// destroyed.
std::unique_ptr<QTranslator> translator;

} // namespace

QLocale::Language languageNamed(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return QLocale::AnyLanguage;
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = QLocale::Language(l);
        const QLocale locale(language); // the default locale where Qt has no data for it
        // The native name counts only when Qt has data for the language, so the default locale's
        // native name cannot match a language it does not belong to.
        if (QLocale::languageToString(language).compare(wanted, Qt::CaseInsensitive) == 0
            || (locale.language() == language && locale.nativeLanguageName().compare(wanted, Qt::CaseInsensitive) == 0))
            return language;
    }
    // A code such as "de" or "en_GB"; QLocale answers C for what it does not know.
    const QLocale::Language coded = QLocale(wanted).language();
    return coded == QLocale::C ? QLocale::AnyLanguage : coded;
}

bool setProgramLanguage(QLocale::Language language)
{
    currentLanguage = language == QLocale::AnyLanguage ? QLocale::German : language;
    // Runs before loading, so the conventions follow the language even when no translation exists.
    followProgramLanguage(currentLanguage);
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    auto loaded = std::make_unique<QTranslator>();
    // On failure the old translator is already gone, so Qt's texts fall back to English while
    // `currentLanguage` keeps the new value.
    if (!loaded->load(QLocale(currentLanguage), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(loaded.get());
    translator = std::move(loaded);
    return true;
}

QLocale::Language programLanguage()
{
    return currentLanguage;
}

} // namespace platform
