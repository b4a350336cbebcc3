#pragma once
// One writer per data file. A program that writes a data file holds its lock for as long as it
// runs: an exclusive flock() on a lock file beside it (the data file's name with ".lock" added),
// which names the holder (program, host, process). The operating system lets go of the lock
// when the process ends, however it ends, so a crash leaves no lock behind; a lock file left
// over is taken over by the next program.
//
// The lock is a file of its own, never the data file: the engine keeps POSIX locks on the data
// file, and closing any other descriptor of that file would drop them. Its descriptor is not
// inherited by programs started from the holder, so a sibling program still running after the
// holder has died does not keep the file locked.
#include "platform/db_error.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

// Who holds a data file, as the lock file names it; empty and 0 where it does not.
struct DataFileHolder {
    QString program;
    QString host;
    qint64 process = 0;
};

// The data file is held by another running program. A database error (SQLITE_BUSY), so that
// every caller that reports a file it cannot open reports this one too.
class DataFileInUse : public DbError {
public:
    DataFileInUse(const QString& dataFile, const DataFileHolder& holder);
    const QString& dataFile() const { return dataFile_; }
    const DataFileHolder& holder() const { return holder_; }
    // What the user is told, in the program's language at the moment it is asked for.
    QString message() const;

private:
    QString dataFile_;
    DataFileHolder holder_;
};

// The lock file cannot be made, locked or written: a database error (SQLITE_CANTOPEN) with the
// system's reason.
class LockFileUnusable : public DbError {
public:
    enum class Step { Create, Lock, Write };
    LockFileUnusable(const QString& lockFile, Step step, int error);
    // What the user is told, in the program's language at the moment it is asked for; the
    // system's reason as the system words it.
    QString message() const;

private:
    QString lockFile_;
    Step step_;
    QString reason_;
};

class DataFileLock {
public:
    // Takes the lock of `dataFile` for this process, or shares the lock this process holds
    // already. Throws DataFileInUse when another process holds it, and LockFileUnusable when the
    // lock file cannot be made, locked or written.
    static std::shared_ptr<DataFileLock> take(const QString& dataFile);
    // Removes the lock file while the name still leads to the file locked here, then lets go of
    // the lock.
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    // The lock file.
    QString path() const;

private:
    DataFileLock(QByteArray path, int descriptor);
    QByteArray path_;
    int descriptor_;
};

// The lock file of a data file: beside the file the name really leads to (symbolic links
// followed), with ".lock" added to its name.
QString dataFileLockPath(const QString& dataFile);
// The holder the lock file of `dataFile` names; empty when there is none or it names nobody.
DataFileHolder dataFileHolder(const QString& dataFile);

} // namespace platform
