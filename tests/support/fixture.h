#pragma once
// A temporary data folder built from data/ the way the tool builds one, removed afterwards.
#include "platform/database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class TempDataFolder {
public:
    // Builds Didirezu.MDB (the schema, and the demo rows when asked) and the start picture.
    // Throws when the folder cannot be built.
    explicit TempDataFolder(bool withDemoRows = true);
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    QString path() const;
    QString dbPath() const;
    // The database, opened like the programs open it (once, on first use).
    std::shared_ptr<platform::Database> db();
    // One statement for the rows a test needs; returns the number of changed rows.
    int exec(const QString& sql, const platform::Params& params = {});

private:
    QTemporaryDir dir_;
    std::shared_ptr<platform::Database> db_;
};

// Removes the demo catalogue of the configurator (series, articles, matrices, parts lists,
// prices ...), so that a test lays down exactly the catalogue rows it needs beside the core
// rows. The reference rows (picture kinds, the placeholder picture, the first article types,
// units of quantity) stay.
void clearDemoCatalogue(platform::Database& db);

} // namespace testsupport
