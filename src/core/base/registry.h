#pragma once
// The registry routines, answered from the settings file. The file holds its values at top
// level; root and key path of the calls are accepted and not used.
#include <QString>

namespace core {

enum class RegistryRoot { CurrentUser, LocalMachine };
inline const QString kRegistryKeyPath = QStringLiteral("SOFTWARE\\Halvex Didirezu GmbH\\Halvex Vantiko\\3.99");

} // namespace core

QString Lese_Registry_String(core::RegistryRoot RootKey, const QString& OKey, const QString& RKey, const QString& Default);
bool Loesche_Registry_Value(core::RegistryRoot RootKey, const QString& OKey, const QString& RKey);
