#pragma once
// The error of the database layer.
#include <QString>
#include <stdexcept>

namespace platform {

// Every failure of the layer: SQLite's extended result code and the statement text.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& message, const QString& sql = QString());
    int code() const { return code_; }
    const QString& sql() const { return sql_; }
    QString messageText() const;

private:
    int code_;
    QString sql_;
};

} // namespace platform
