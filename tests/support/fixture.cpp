/*
 * Gives each test its own temporary data folder. The constructor copies a template folder when the
 * environment variable names one that holds the database file, and otherwise builds the folder
 * with the data tool. db() opens one connection on first use, and exec runs statements through it.
 * The destructor drops that connection before the folder is removed. clearDemoCatalogue empties
 * the catalogue tables of a database.
 */
#include "support/fixture.h"

#include "datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace testsupport {

namespace {

// The folder built once per test run (see test_data_templates), or empty where there is none:
// a test program started by hand builds its folders itself.
QString builtTemplate(bool withDemoRows)
{
    const QString root = qEnvironmentVariable("VANTIKO_TEST_DATA_TEMPLATES");
    if (root.isEmpty())
        return {};
    const QString folder = QDir(root).filePath(withDemoRows ? QStringLiteral("demo") : QStringLiteral("schema"));
    // A template folder without Didirezu.MDB is treated as absent, so the folder is built instead
    // of being copied.
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Didirezu.MDB"))) ? folder : QString();
}

void copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    // Hidden files are copied too, and files in subfolders keep their relative paths, so the copy
    // matches the template.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        // QFile::copy does not overwrite an existing file, which is fine here because the target
        // folder is new. Any failed copy throws, so a test never runs on a partly copied folder.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            throw std::runtime_error("cannot copy " + file.toStdString() + " to " + target.toStdString());
    }
}

} // namespace

TempDataFolder::TempDataFolder(bool withDemoRows)
{
    // Checked first, so nothing is built or copied into a folder that does not exist.
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder: " + dir_.errorString().toStdString());
    const QString built = builtTemplate(withDemoRows);
    if (built.isEmpty())
        datatool::buildDataFolder(dir_.path(), withDemoRows);
    else
        copyFolder(built, dir_.path());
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
    // The caller gets a shared pointer. A caller that keeps it also keeps the connection open past
    // reset() in the destructor.
    if (!db_)
        db_ = platform::Database::open(dbPath());
    return db_;
}

int TempDataFolder::exec(const QString& sql, const platform::Params& params)
{
    return db()->execute(sql, params);
}

void clearDemoCatalogue(platform::Database& db)
{
    for (const char* table : {"TLeuchtenserie",
                              "TLeuchtenserieKombKopf",
                              "TLeuchtenserieKombPos",
                              "TDatenDefinitionTypen",
                              "TDatenDefinition",
                              "TDatenDefinitionText",
                              "TSchutzarten",
                              "TSchutzartenListenTitel",
                              "TSchutzartenListen",
                              "TWattage",
                              "TVorschaltgeraet",
                              "TMerkmal",
                              "TAusprNichtErlaubt",
                              "TArtikel",
                              "TArtikelFremd",
                              "TLichtbandFelder",
                              "TFarben",
                              "TAuspraegung",
                              "TAuswahlMatrixKopf",
                              "TAuswahlMatrixSpalten",
                              "TAuswahlMatrixSpaltenWert",
                              "TAuswahlMatrixWert",
                              "TStueckliste",
                              "TStuecklistenTypen",
                              "TStuecklistenDefinitionKopf",
                              "TStuecklistenDefinitionPos",
                              "TPreis"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(table)));
    // Pictures 1 and 2 and article types 1 to 3 are the reference rows that stay.
    db.execute(QStringLiteral("DELETE FROM TBilder WHERE BildID > 2"));
    db.execute(QStringLiteral("DELETE FROM TArtikelArten WHERE TypID > 3"));
}

} // namespace testsupport
