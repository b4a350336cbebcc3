#pragma once
// The language of the program's texts, as the settings name it ("Deutsch", "English"). Qt's own
// texts (the buttons of questions, the file dialogs) come from Qt's translation for it, and the
// platform's few texts of its own follow it.
#include <QLocale>
#include <QString>

namespace platform {

// The language a name stands for: its name in itself ("Deutsch"), in English ("German"), or a
// locale code ("de", "de_DE"). AnyLanguage when none matches.
QLocale::Language languageNamed(const QString& name);

// Makes `language` the program's language and loads Qt's translation for it in place of the one
// loaded before. German when AnyLanguage: the program's own captions are German by design.
// False when Qt has no translation for it (Qt's texts then stay English). A program without a
// locale of its own takes the language's number and date conventions with it (setProgramLocale).
bool setProgramLanguage(QLocale::Language language);
QLocale::Language programLanguage();

// The text in the program's language: German, or English for every other language.
inline QString inProgramLanguage(const QString& german, const QString& english)
{
    return programLanguage() == QLocale::German ? german : english;
}

} // namespace platform
