/*
 * Decides, before the main window opens, whether the data folder named in the settings can be
 * used, and otherwise lets the user pick one. settleDataFolder checks the stored DataPath with
 * checkDataFolder. That check stats the folder and the data file inside it and, for a regular
 * file, tries to open it for reading. On any finding but Present, the program language is set from
 * the settings and a three-way dialog is shown in a loop. The first choice goes through
 * chosenFolder, which checks the picked folder the same way and opens its file read-only to
 * confirm it belongs to this program; the second goes through sampleData, which calls the caller's
 * maker unless a data file is there already. Only a non-empty result is written back as DataPath,
 * and every refusal is told in one error dialog.
 */
#include "core/first_start.h"

#include "core/base/database.h"
#include "platform/database.h"
#include "platform/db_error.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/paths.h"
#include "platform/settings_file.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

using Finding = DataFolderCheck::Finding;

// The C library's text for an errno value, decoded from the local 8-bit encoding so it can be put
// into the dialogs.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Turns a finding into the sentence shown to the user, filling in the folder or file path and, for
// the two unreadable cases, the system's reason. Present yields an empty text, as does the return
// after the switch.
QString describe(const DataFolderCheck& check)
{
    using platform::inProgramLanguage;
    switch (check.finding) {
    case Finding::Present: break;
    case Finding::NotSet:
        return inProgramLanguage(QStringLiteral("Es ist kein Datenordner eingestellt."),
                                 QStringLiteral("No data folder is set."));
    case Finding::Missing:
        return inProgramLanguage(QStringLiteral("Den Datenordner \"%1\" gibt es nicht."),
                                 QStringLiteral("The data folder \"%1\" does not exist."))
            .arg(check.path);
    case Finding::NoDataFile:
        return inProgramLanguage(QStringLiteral("Im Datenordner \"%1\" ist keine Datendatei %2."),
                                 QStringLiteral("The data folder \"%1\" holds no data file %2."))
            .arg(check.path, kDatabaseFileName);
    case Finding::UnreadableFolder:
        return inProgramLanguage(QStringLiteral("Der Datenordner \"%1\" kann nicht gelesen werden: %2"),
                                 QStringLiteral("The data folder \"%1\" cannot be read: %2"))
            .arg(check.path, check.reason);
    case Finding::UnreadableFile:
        return inProgramLanguage(QStringLiteral("Die Datendatei \"%1\" kann nicht gelesen werden: %2"),
                                 QStringLiteral("The data file \"%1\" cannot be read: %2"))
            .arg(check.path, check.reason);
    }
    return QString();
}

QString errorTitle()
{
    return platform::inProgramLanguage(QStringLiteral(" Fehlermeldung "), QStringLiteral(" E R R O R "));
}

void tell(const QString& text)
{
    platform::dialogs().message(errorTitle(), text);
}

// Anything at the data file's path counts, not only a readable regular file, so a folder with
// something in that place is never made over.
bool holdsDataFile(const QString& folder)
{
    return platform::fileKind(platform::joinPath(folder, kDatabaseFileName)) != platform::FileKind::Missing;
}

// An existing folder the user picks; it must hold a data file of this system. Empty when the
// dialog was cancelled or the folder refused (the user has been told why).
QString chosenFolder()
{
    const QString picked = platform::dialogs().openFolder(platform::inProgramLanguage(QStringLiteral("Datenordner wählen"),
                                                                                      QStringLiteral("Choose a data folder")),
                                                          QDir::homePath());
    // Empty means the dialog was cancelled; no message is shown then, and settleDataFolder offers
    // its choice again.
    if (picked.isEmpty())
        return QString();
    // Trailing separators and "." parts are removed, so "/home/u/data/" is checked and stored as
    // "/home/u/data".
    const QString folder = QDir::cleanPath(picked);
    // The same check as at start, so a picked folder is refused for exactly the reasons the stored
    // one would be.
    const DataFolderCheck check = checkDataFolder(folder);
    if (check.finding != Finding::Present) {
        tell(describe(check));
        return QString();
    }
    const QString file = platform::joinPath(folder, kDatabaseFileName);
    // Only DbError is caught here; the database handle is local to the try block and is gone
    // before the folder is returned.
    try {
        // Read only: a file that is not the system's is left exactly as it was.
        auto db = platform::Database::open(file);
        db->execute(QStringLiteral("PRAGMA query_only = 1"));
        // Throws DbError when the file is not one of this program's; that error's message text is
        // passed on to the user.
        requireProgramDatabase(*db);
    } catch (const platform::DbError& error) {
        tell(platform::inProgramLanguage(QStringLiteral("Die Datei \"%1\" ist keine Datendatei dieses Programms:\n%2"),
                                         QStringLiteral("The file \"%1\" is no data file of this program:\n%2"))
                 .arg(file, error.messageText()));
        return QString();
    }
    return folder;
}

// The sample data folder, made unless it holds a data file already (which is kept as it is).
// Empty when it cannot be made (the user has been told why).
QString sampleData(const SampleDataMaker& makeSampleData)
{
    // The path is derived anew on each call, from the user's data location.
    const QString folder = sampleDataFolder();
    if (holdsDataFile(folder))
        return folder;
    // Any std::exception from the maker is turned into a message; other exception types pass
    // through to the caller.
    try {
        makeSampleData(folder);
    } catch (const std::exception& error) {
        tell(platform::inProgramLanguage(QStringLiteral("Die Beispieldaten können nicht in \"%1\" angelegt werden:\n%2"),
                                         QStringLiteral("The sample data cannot be made in \"%1\":\n%2"))
                 .arg(folder, QString::fromUtf8(error.what())));
        return QString();
    }
    return folder;
}

} // namespace

// Checks in order: empty path, the folder by stat, the data file by stat, then a read-only open of
// a regular file. ENOENT or ENOTDIR on the folder means Missing, for example a path that runs
// through a plain file; any other errno gives UnreadableFolder with the system's reason.
DataFolderCheck checkDataFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {Finding::NotSet, QString(), QString()};
    struct stat info { };
    if (::stat(platform::nativeFileName(folder).constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {Finding::Missing, folder, QString()};
        return {Finding::UnreadableFolder, folder, systemReason(error)};
    }
    // An existing path that is not a directory is reported with the ENOTDIR text rather than as
    // Missing.
    if (!S_ISDIR(info.st_mode))
        return {Finding::UnreadableFolder, folder, systemReason(ENOTDIR)};
    const QString file = platform::joinPath(folder, kDatabaseFileName);
    const QByteArray native = platform::nativeFileName(file);
    if (::stat(native.constData(), &info) != 0) {
        const int error = errno;
        // For the file only ENOENT counts as no data file; for example a permission error on the
        // file gives UnreadableFile, and then path carries the file, not the folder, so describe
        // names the file.
        if (error == ENOENT)
            return {Finding::NoDataFile, folder, QString()};
        return {Finding::UnreadableFile, file, systemReason(error)};
    }
    // Something else in the file's place is the start's to report.
    if (S_ISREG(info.st_mode)) {
        // The open only proves read permission; the descriptor is closed at once. O_CLOEXEC keeps
        // it out of any child process started in between.
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {Finding::UnreadableFile, file, systemReason(errno)};
        ::close(fd);
    }
    return {Finding::Present, folder, QString()};
}

QString sampleDataFolder()
{
    // GenericDataLocation follows XDG_DATA_HOME and falls back to ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vantiko/data");
}

// Returns true at once on Present, without touching the language, the dialogs or the settings.
bool settleDataFolder(const SampleDataMaker& makeSampleData)
{
    const QString named = platform::readSetting(QStringLiteral("DataPath"));
    const DataFolderCheck check = checkDataFolder(named);
    if (check.finding == Finding::Present)
        return true;
    // No data file tells the language yet: the installation's, else German.
    platform::setProgramLanguage(platform::languageNamed(platform::readSetting(QStringLiteral("Language"))));
    using platform::inProgramLanguage;
    // The loop reads the chosen index back: 0 picks a folder, 1 uses the sample data, any other
    // index ends the start with false.
    const QStringList options{inProgramLanguage(QStringLiteral("&Datenordner wählen …"),
                                                QStringLiteral("&Choose a data folder…")),
                              inProgramLanguage(QStringLiteral("Mit den &Beispieldaten beginnen"),
                                                QStringLiteral("Begin with the &sample data")),
                              inProgramLanguage(QStringLiteral("B&eenden"), QStringLiteral("&Quit"))};
    for (;;) {
        // Said anew each time: a first try may have left the sample data there.
        const QString sample = sampleDataFolder();
        const QString offer =
            inProgramLanguage(QStringLiteral(
                                  "Wählen Sie einen vorhandenen Datenordner, oder beginnen Sie mit den Beispieldaten. "),
                              QStringLiteral("Choose an existing data folder, or begin with the sample data. "))
            + (holdsDataFile(sample)
                   ? inProgramLanguage(QStringLiteral("Sie liegen schon in \"%1\" und werden genommen, wie sie sind."),
                                       QStringLiteral("They are in \"%1\" already and are taken as they are."))
                   : inProgramLanguage(QStringLiteral("Sie werden in \"%1\" angelegt."),
                                       QStringLiteral("They are made in \"%1\".")))
                  .arg(sample);
        // The message always opens with why the stored folder was refused; check is not renewed
        // after a failed choice, only the sample text is.
        const int chosen =
            platform::dialogs().choose(QStringLiteral("Vantiko"), describe(check) + QStringLiteral("\n\n") + offer, options);
        QString folder;
        if (chosen == 0)
            folder = chosenFolder();
        else if (chosen == 1)
            folder = sampleData(makeSampleData);
        else
            return false;
        // An empty folder means cancelled or refused, and the user has been told; the choice is
        // offered again.
        if (folder.isEmpty())
            continue;
        // A failed write leaves DataPath unchanged and ends the start even though the folder
        // itself was good; sample data made by then stay where they are.
        if (!platform::writeSetting(QStringLiteral("DataPath"), folder)) {
            tell(inProgramLanguage(QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden; der Datenordner "
                                                  "\"%2\" ist darum nicht eingestellt."),
                                   QStringLiteral("The settings file \"%1\" cannot be written, so the data folder \"%2\" is not "
                                                  "set."))
                     .arg(platform::settingsFilePath(), folder));
            return false;
        }
        return true;
    }
}

} // namespace core
