#pragma once
// Builds a data folder from the readable SQL texts under data/: the database Didirezu.MDB, the
// start picture BMP/Vantiko.jpg and the catalogue's pictures. Used by vantiko-mkdata, by Vantiko
// for its sample data and by the test fixtures.
#include <QString>

namespace platform {
class Database;
}

namespace datatool {

// Creates `folder` (and its parents) when needed, then Didirezu.MDB in it: every
// schema/*.sql of dataSourceDir() in file-name order and, with `withDemoRows`, every demo/*.sql, all in
// one transaction. Writes BMP/Vantiko.jpg unless a start picture is already there.
// Throws std::runtime_error (platform::DbError for database failures) and never touches an
// existing Didirezu.MDB; a database it began itself is removed again when the build fails.
void buildDataFolder(const QString& folder, bool withDemoRows);

// Runs every *.sql file of `sqlFolder` in file-name order. A failing file is named in the
// error. Throws std::runtime_error when the folder does not exist.
void applySqlFolder(platform::Database& db, const QString& sqlFolder);

// Where the SQL texts are: share/vantiko beside the running program's folder when it holds
// them (an installed program, wherever the installation was put), else the data/ folder of the
// source tree the program was built from.
QString dataSourceDir();

// Draws a small picture for every active JPEG picture row that names a file "..\BMP\<name>"
// missing from the folder's BMP/ (the start picture excepted); files already there are kept.
// The maker's picture "Halvex Orlanfeld" is the start picture drawn at 500 x 279 pixels, the
// size of the information box's picture area.
void writeCataloguePictures(platform::Database& db, const QString& folder);

// Draws the start picture and writes it as a JPEG file (libjpeg), replacing the file.
void writeStartPicture(const QString& jpegPath);

} // namespace datatool
