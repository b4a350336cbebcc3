#include "core/ui/event_handler.h"

#include "platform/db_error.h"
#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"

namespace core::ui {

void showHandlerError(const std::exception& error)
{
    const auto* db = dynamic_cast<const platform::DbError*>(&error);
    if (!db) {
        platform::showEscapedError(error);
        return;
    }
    // The engine's text carries the code at its end already; the box shows it first, as the
    // readers' box does.
    const QString code = QString::number(db->code());
    QString text = db->messageText();
    const QString suffix = QStringLiteral(" (%1)").arg(code);
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    platform::dialogs().message(QStringLiteral("Vantiko"), code + QLatin1Char('\n') + text);
}

} // namespace core::ui
