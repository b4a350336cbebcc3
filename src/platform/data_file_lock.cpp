#include "platform/data_file_lock.h"

#include "platform/language.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The locks this process holds, by lock file: a second start-up in the same process shares
// the lock (flock() would refuse a second descriptor of the same process). Never destroyed: a
// lock still held while the program's statics are destroyed takes itself out of it on its way.
std::map<QByteArray, std::weak_ptr<DataFileLock>>& heldLocks()
{
    static auto* held = new std::map<QByteArray, std::weak_ptr<DataFileLock>>;
    return *held;
}

QByteArray lockPathOf(const QString& dataFile)
{
    const QByteArray name = nativeFileName(dataFile);
    char resolved[PATH_MAX];
    if (::realpath(name.constData(), resolved))
        return QByteArray(resolved) + ".lock";
    return name + ".lock";
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray holderText()
{
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("?");
    return QStringLiteral("Program=%1\nHost=%2\nProcess=%3\n").arg(program, QSysInfo::machineHostName()).arg(::getpid()).toUtf8();
}

DataFileHolder parseHolder(const QByteArray& text)
{
    DataFileHolder h;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (name == "Program")
            h.program = value;
        else if (name == "Host")
            h.host = value;
        else if (name == "Process")
            h.process = value.toLongLong();
    }
    return h;
}

QByteArray readAll(int descriptor)
{
    QByteArray text;
    char buffer[512];
    off_t offset = 0;
    // A lock file is a few lines; anything longer is not one of ours.
    while (text.size() < 4096) {
        const ssize_t n = ::pread(descriptor, buffer, sizeof buffer, offset);
        if (n <= 0)
            break;
        text.append(buffer, n);
        offset += n;
    }
    return text;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

DataFileInUse::DataFileInUse(const QString& dataFile, const DataFileHolder& holder)
    : DbError(SQLITE_BUSY, QStringLiteral("Die Datei \"%1\" wird von einem anderen laufenden Programm benutzt").arg(dataFile))
    , dataFile_(dataFile)
    , holder_(holder)
{
}

QString DataFileInUse::message() const
{
    QStringList known;
    if (!holder_.program.isEmpty())
        known << holder_.program;
    if (!holder_.host.isEmpty())
        known << inProgramLanguage(QStringLiteral("Rechner \"%1\""), QStringLiteral("host \"%1\"")).arg(holder_.host);
    if (holder_.process > 0)
        known << inProgramLanguage(QStringLiteral("Prozess %1"), QStringLiteral("process %1")).arg(holder_.process);
    const QString who = known.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(known.join(QStringLiteral(", ")));
    return inProgramLanguage(QStringLiteral("Die Datendatei \"%1\" wird von einem anderen laufenden Programm benutzt%2.\n"
                                            "Sie bleibt unverändert. Bitte beenden Sie zuerst das andere Programm."),
                             QStringLiteral("The data file \"%1\" is in use by another running program%2.\n"
                                            "It is left unchanged. Please end the other program first."))
        .arg(dataFile_, who);
}

namespace {

QString unusableText(const QString& lockFile, LockFileUnusable::Step step, const QString& reason)
{
    using Step = LockFileUnusable::Step;
    const QString what = step == Step::Create ? inProgramLanguage(QStringLiteral("angelegt"), QStringLiteral("created"))
                         : step == Step::Lock ? inProgramLanguage(QStringLiteral("gesperrt"), QStringLiteral("locked"))
                                              : inProgramLanguage(QStringLiteral("beschrieben"), QStringLiteral("written"));
    return inProgramLanguage(QStringLiteral("Die Sperrdatei \"%1\" kann nicht %2 werden: %3"),
                             QStringLiteral("The lock file \"%1\" cannot be %2: %3"))
        .arg(lockFile, what, reason);
}

} // namespace

LockFileUnusable::LockFileUnusable(const QString& lockFile, Step step, int error)
    : DbError(SQLITE_CANTOPEN, unusableText(lockFile, step, systemError(error)))
    , lockFile_(lockFile)
    , step_(step)
    , reason_(systemError(error))
{
}

QString LockFileUnusable::message() const
{
    return unusableText(lockFile_, step_, reason_);
}

std::shared_ptr<DataFileLock> DataFileLock::take(const QString& dataFile)
{
    const QByteArray path = lockPathOf(dataFile);
    auto& held = heldLocks();
    if (auto it = held.find(path); it != held.end()) {
        if (auto mine = it->second.lock())
            return mine;
    }
    auto failure = [&](LockFileUnusable::Step step, int error) {
        return LockFileUnusable(fileNameFromNative(path), step, error);
    };
    // A holder that ends removes its lock file; one that had it open then locks a file nobody
    // finds any more, and tries again with the file that is there now.
    for (int attempt = 0;; ++attempt) {
        bool writable = true;
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EACCES) {
            // Left behind by another user: locked all the same, only not renamed to us.
            writable = false;
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0)
            throw failure(LockFileUnusable::Step::Create, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const QByteArray text = error == EWOULDBLOCK ? readAll(fd) : QByteArray();
            ::close(fd);
            if (error == EWOULDBLOCK)
                throw DataFileInUse(dataFile, parseHolder(text));
            throw failure(LockFileUnusable::Step::Lock, error);
        }
        struct stat locked { };
        struct stat named { };
        if (::fstat(fd, &locked) != 0 || ::stat(path.constData(), &named) != 0 || !sameFile(locked, named)) {
            ::close(fd);
            if (attempt < 100)
                continue;
            throw failure(LockFileUnusable::Step::Lock, EAGAIN);
        }
        if (writable) {
            // Whoever may write the data file may take over its lock file.
            struct stat data { };
            if (locked.st_uid == ::geteuid() && ::stat(nativeFileName(dataFile).constData(), &data) == 0)
                (void)::fchmod(fd, data.st_mode & 0666);
            const QByteArray text = holderText();
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.constData(), size_t(text.size()), 0) != text.size()) {
                const int error = errno;
                ::close(fd);
                throw failure(LockFileUnusable::Step::Write, error);
            }
        }
        std::shared_ptr<DataFileLock> lock(new DataFileLock(path, fd));
        held[path] = lock;
        return lock;
    }
}

DataFileLock::DataFileLock(QByteArray path, int descriptor)
    : path_(std::move(path))
    , descriptor_(descriptor)
{
}

DataFileLock::~DataFileLock()
{
    heldLocks().erase(path_);
    // Removed while still held: a program that opens the name now creates a new file and
    // locks that one. Only while the name still leads to the file locked here: once it was
    // removed and made anew, the file under the name is another program's lock.
    struct stat locked { };
    struct stat named { };
    if (::fstat(descriptor_, &locked) == 0 && ::stat(path_.constData(), &named) == 0 && sameFile(locked, named))
        ::unlink(path_.constData());
    ::close(descriptor_);
}

QString DataFileLock::path() const
{
    return fileNameFromNative(path_);
}

QString dataFileLockPath(const QString& dataFile)
{
    return fileNameFromNative(lockPathOf(dataFile));
}

DataFileHolder dataFileHolder(const QString& dataFile)
{
    const int fd = ::open(lockPathOf(dataFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const DataFileHolder h = parseHolder(readAll(fd));
    ::close(fd);
    return h;
}

} // namespace platform
