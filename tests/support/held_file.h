#pragma once
// The data file as another program can leave it: held under an exclusive lock by a connection
// of its own (reads and writes of the program fail as busy), held by another program's reading
// (the program reads and writes, but its commit fails as busy), or not writable (the program's
// connection answers every write as read-only). Afterwards the file is what it was before,
// byte for byte, and passes the engine's integrity check.
#include "platform/database.h"

#include <QCryptographicHash>
#include <QFile>

#include <memory>

namespace testsupport {

enum class Hold { Locked, Reading, ReadOnly };

class HeldFile {
public:
    HeldFile(platform::Database& db, Hold how)
        : db_(db)
        , before_(bytes())
    {
        if (how == Hold::Locked || how == Hold::Reading) {
            db_.setBusyTimeout(20);
            other_ = platform::Database::open(db_.path());
            other_->executeScript(how == Hold::Locked ? QStringLiteral("BEGIN EXCLUSIVE")
                                                      : QStringLiteral("BEGIN; SELECT COUNT(*) FROM sqlite_master"));
        } else {
            db_.executeScript(QStringLiteral("PRAGMA query_only = 1"));
        }
    }
    ~HeldFile() { release(); }

    // The other program lets go of the file.
    void release()
    {
        if (other_)
            other_->executeScript(QStringLiteral("ROLLBACK"));
        other_.reset();
        db_.executeScript(QStringLiteral("PRAGMA query_only = 0"));
        db_.setBusyTimeout(5000);
    }
    bool unchanged() const { return bytes() == before_; }
    QString integrity() const { return db_.scalar(QStringLiteral("PRAGMA integrity_check")).toText(); }

private:
    QByteArray bytes() const
    {
        QFile f(db_.path());
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }

    platform::Database& db_;
    QByteArray before_;
    std::shared_ptr<platform::Database> other_;
};

inline const char* holdName(Hold how)
{
    switch (how) {
    case Hold::Locked: return "locked by another program";
    case Hold::Reading: return "read by another program";
    case Hold::ReadOnly: break;
    }
    return "read-only";
}

} // namespace testsupport
