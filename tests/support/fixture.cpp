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
    db.execute(QStringLiteral("DELETE FROM TBilder WHERE BildID > 2"));
    db.execute(QStringLiteral("DELETE FROM TArtikelArten WHERE TypID > 3"));
}

} // namespace testsupport
