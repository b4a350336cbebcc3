/*
 * Builds the layer's exception, whose text puts the code after the message: message "m" with code
 * 7 reads "m (7)".
 */
#include "platform/db_error.h"

namespace platform {

DbError::DbError(int code, const QString& message, const QString& sql)
    : std::runtime_error(QStringLiteral("%1 (%2)").arg(message).arg(code).toStdString())
    , code_(code)
    , sql_(sql)
{
}

QString DbError::messageText() const
{
    return QString::fromStdString(what());
}

} // namespace platform
