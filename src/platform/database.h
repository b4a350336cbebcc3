#pragma once
// An open data file: the connection with its record sets and its kept queries. Including this
// header brings the record sets (platform/recordset.h) and the kept queries (platform/query.h).
#include "platform/connection.h"
#include "platform/query.h"
#include "platform/recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class Database : public SqliteConnection {
public:
    // Opens an existing file for reading and writing; never creates one. Throws DbError.
    static std::shared_ptr<Database> open(const QString& path);
    // Creates (or opens) a file; for the data tool and test fixtures only.
    static std::shared_ptr<Database> create(const QString& path);

    std::shared_ptr<Database> shared_from_this()
    {
        return std::static_pointer_cast<Database>(SqliteConnection::shared_from_this());
    }
    std::shared_ptr<const Database> shared_from_this() const
    {
        return std::static_pointer_cast<const Database>(SqliteConnection::shared_from_this());
    }

    // Opens a dynaset. `source` is a table or view name, or a SELECT text with `?` placeholders.
    Recordset openRecordset(const QString& source, const Params& params = {});
    // The first column of the first row; Null when there is no row.
    Value scalar(const QString& sql, const Params& params = {});

    // Throws DbError (SQLITE_NOTADB) naming the reason when the file has no tables at all or
    // lacks one of `tables`: a file that is no database of this system.
    void requireTables(const QStringList& tables);

    // For statements run many thousand times (platform/query.h): the statement of this text,
    // prepared the first time it is asked for, lent to the query and kept again when the query
    // ends, until the connection's end. The same text asked for while its statement is out gets
    // a statement of its own.
    Query query(const QString& sql);
    // "INSERT INTO table (columns) VALUES (...), ..." with `rows` rows of parameters, kept the
    // same way.
    Query insertQuery(const QString& table, const QStringList& columns, int rows);

private:
    using SqliteConnection::SqliteConnection;
    static std::shared_ptr<Database> openFile(const QString& path, int flags);
};

} // namespace platform
