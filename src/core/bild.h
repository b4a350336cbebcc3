#pragma once
// The picture reader: a picture named in the database, loaded as its kind says, with the
// placeholder "KEIN" where no picture is named.
#include "core/base/database.h"

#include <QImage>
#include <QString>

#include <optional>

// Puts the picture with the lookup name WBildBez (upper-cased; "KEIN" when empty) into WImage,
// prefixed by the series of the article named WArtBez when one is given. Without a picture row
// of a kind that loads (Bitmap, JPEG) the "KEIN" picture is shown. A row whose file is missing or
// does not load as its kind leaves WImage empty, and the user is told which file it is; the
// caller goes on either way.
void Lese_Bild_DAO(core::Connection db, const QString& WBildBez, const QString& WArtBez, QImage& WImage);
void Lese_Bild_DAO(const QString& WBildBez, const QString& WArtBez, QImage& WImage);

namespace core {

// A picture file that could not be loaded: where it was looked for, and why.
struct PictureFailure {
    QString file;
    QString kind; // the row's kind: "Bitmap" or "JPEG"
    bool missing = false; // no such file; otherwise it is no readable picture of its kind
};

// Lese_Bild_DAO without telling the user: what could not be loaded is returned instead.
std::optional<PictureFailure> loadPicture(Connection db, const QString& WBildBez, const QString& WArtBez, QImage& WImage);
// Tells the user which picture file could not be loaded, in the program's language.
void tellPictureFailure(const PictureFailure& failure);

// The path a picture row names: "..\" stands for the data folder, backslashes become slashes.
QString picturePath(const QString& BildName);
// The file at that path; one whose name differs only in letter case is found too. Empty when
// there is none.
QString pictureFile(const QString& BildName);

} // namespace core
