#include "support/fixture.h"

#include "datafolder.h"

#include <QDir>
#include <stdexcept>

namespace testsupport {

TempDataFolder::TempDataFolder(bool withDemoRows)
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder: " + dir_.errorString().toStdString());
    datatool::buildDataFolder(dir_.path(), withDemoRows);
}

// The connection is closed before QTemporaryDir removes the folder.
TempDataFolder::~TempDataFolder()
{
    db_.reset();
}

QString TempDataFolder::path() const
{
    return dir_.path();
}

QString TempDataFolder::dbPath() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("Didirezu.MDB"));
}

std::shared_ptr<platform::Database> TempDataFolder::db()
{
    if (!db_)
        db_ = platform::Database::open(dbPath());
    return db_;
}

int TempDataFolder::exec(const QString& sql, const platform::Params& params)
{
    return db()->execute(sql, params);
}

} // namespace testsupport
