#pragma once
// The picture reader: a picture named in the database, loaded as its kind says, with the
// placeholder "KEIN" when it cannot be shown.
#include "core/base/database.h"

#include <QImage>
#include <QString>

// Puts the picture with the lookup name WBildBez (upper-cased; "KEIN" when empty) into WImage,
// prefixed by the series of the article named WArtBez when one is given. A picture that cannot
// be found or loaded gives the "KEIN" picture, and an empty image when that fails too; a
// failure never reaches the caller.
void Lese_Bild_DAO(core::Connection db, const QString& WBildBez, const QString& WArtBez, QImage& WImage);
void Lese_Bild_DAO(const QString& WBildBez, const QString& WArtBez, QImage& WImage);

namespace core {

// The file a picture row names: "..\" stands for the data folder, backslashes become slashes,
// and a file whose name differs only in letter case is found too. Empty when there is none.
QString pictureFile(const QString& BildName);

} // namespace core
