/*
 * Finds a picture named in the database and loads it. loadPicture builds the lookup name from the
 * upper-cased picture name, or KEIN, with the article's series in front. Verarb_Bild reads the
 * first matching active picture row and loads its file according to the row's kind. It falls back
 * to the KEIN row only when no loadable row exists. Load failures come back as a PictureFailure,
 * which Lese_Bild_DAO shows to the user.
 */
#include "core/bild.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "platform/dialogs.h"
#include "platform/jpeg.h"
#include "platform/language.h"
#include "platform/paths.h"

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

const QString kNone = QStringLiteral("KEIN");

// The series name of the active article with that first name; empty when there is none.
QString seriesOfArticle(core::Connection db, const QString& WArtBez)
{
    // Only the first active article by ArtID counts; its LSID then picks the series row.
    Recordset art =
        core::openShown(db, QStringLiteral("SELECT LSID FROM TArtikel WHERE ArtName1 = ? AND ArtAktKZ = -1 ORDER BY ArtID"),
                        Params{Value(WArtBez)});
    if (!RMoveFirst(art))
        return QString();
    Recordset series =
        core::openShown(db, QStringLiteral("SELECT LSBez FROM TLeuchtenserie WHERE LSID = ? AND LSAktKZ = -1 ORDER BY LSID"),
                        Params{Value(core::fieldInt(art, QStringLiteral("LSID")))});
    if (!RMoveFirst(series))
        return QString();
    return core::fieldTextTrimmed(series, QStringLiteral("LSBez"));
}

// Loads the first picture row with the lookup name into WImage. The kind chooses the loader,
// not the file's extension. False when there is no row of a kind that loads (Bitmap, JPEG);
// `failure` is set when the row's file does not load, and WImage then stays empty.
bool Verarb_Bild(core::Connection db, const QString& lookupName, QImage& WImage, std::optional<core::PictureFailure>& failure)
{
    Recordset rs =
        core::openShown(db,
                        QStringLiteral("SELECT a.*, b.BABez, b.BAFileExt, b.BADataCode FROM TBilder a, TBildart b "
                                       "WHERE a.BAID = b.BAID AND a.BildBez = ? AND a.BildAktKZ = -1 AND b.BAAktKZ = -1 "
                                       "ORDER BY a.BildID"),
                        Params{Value(lookupName)});
    if (!RMoveFirst(rs))
        return false;
    const QString name = core::fieldText(rs, QStringLiteral("BildName"));
    const QString kind = core::fieldTextTrimmed(rs, QStringLiteral("BABez"));
    const bool bitmap = kind == QLatin1String("Bitmap");
    if (!bitmap && kind != QLatin1String("JPEG"))
        return false;
    const QString file = core::pictureFile(name);
    if (!file.isEmpty())
        WImage = bitmap ? QImage(file, "BMP") : platform::loadJpeg(file);
    // WImage was cleared by loadPicture, so a null image marks both a missing file and an
    // unreadable one. For a missing file the unresolved path is reported, since no file was found
    // to name.
    if (WImage.isNull())
        failure = core::PictureFailure{file.isEmpty() ? core::picturePath(name) : file, kind, file.isEmpty()};
    return true;
}

} // namespace

namespace core {

QString picturePath(const QString& BildName)
{
    // "..\bilder\a.jpg" becomes the data folder joined with "bilder/a.jpg"; other paths are only
    // trimmed and normalised.
    const QString path = platform::normaliseSeparators(trimRightBlanks(BildName));
    return path.startsWith(QLatin1String("../")) ? platform::joinPath(DatenPfad, path.mid(3)) : path;
}

QString pictureFile(const QString& BildName)
{
    const QString path = picturePath(BildName);
    // An empty path skips the file search and gives an empty result.
    return path.isEmpty() ? QString() : platform::findFile(path);
}

std::optional<PictureFailure> loadPicture(Connection db, const QString& WBildBez, const QString& WArtBez, QImage& WImage)
{
    // Cleared first, so a lookup that finds no loading row leaves nothing of the previous picture
    // behind.
    WImage = QImage();
    QString name = Grossbuchstaben(trimRightBlanks(WBildBez));
    if (name.isEmpty())
        name = kNone;
    if (!trimRightBlanks(WArtBez).isEmpty()) {
        // Without a series, the bare picture name is looked up.
        const QString series = seriesOfArticle(db, WArtBez);
        if (!series.isEmpty())
            name = series + u' ' + name;
    }
    // The placeholder stands only where no picture is named; a named one that does not load
    // leaves the image empty.
    std::optional<PictureFailure> failure;
    // Picture "tisch" of an article in series "ALPHA" looks up "ALPHA TISCH". KEIN is tried only
    // when that name has no Bitmap or JPEG row, and a failure of that second load is returned as
    // well.
    if (!Verarb_Bild(db, name, WImage, failure))
        Verarb_Bild(db, kNone, WImage, failure);
    return failure;
}

void tellPictureFailure(const PictureFailure& failure)
{
    // The missing flag picks the text; the kind is named only for a file that exists but does not
    // load.
    const QString text =
        failure.missing
            ? platform::inProgramLanguage(QStringLiteral("Die Bilddatei \"%1\" konnte nicht geladen werden: sie fehlt."),
                                          QStringLiteral("The picture file \"%1\" could not be loaded: it is missing."))
                  .arg(failure.file)
            : platform::inProgramLanguage(
                  QStringLiteral("Die Bilddatei \"%1\" konnte nicht geladen werden: sie ist kein gültiges %2-Bild."),
                  QStringLiteral("The picture file \"%1\" could not be loaded: it is not a valid %2 picture."))
                  .arg(failure.file, failure.kind);
    platform::dialogs().message(QStringLiteral("Vantiko"), text);
}

} // namespace core

void Lese_Bild_DAO(core::Connection db, const QString& WBildBez, const QString& WArtBez, QImage& WImage)
{
    if (const auto failure = core::loadPicture(db, WBildBez, WArtBez, WImage))
        core::tellPictureFailure(*failure);
}

void Lese_Bild_DAO(const QString& WBildBez, const QString& WArtBez, QImage& WImage)
{
    Lese_Bild_DAO(core::programConnection(), WBildBez, WArtBez, WImage);
}
