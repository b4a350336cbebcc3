#include "core/bild.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "platform/jpeg.h"
#include "platform/paths.h"

#include <QtGlobal>

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

const QString kKein = QStringLiteral("KEIN");

// The series name of the active article with that first name; empty when there is none.
QString seriesOfArticle(core::Connection db, const QString& WArtBez)
{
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
// not the file's extension; a file that does not load as its kind leaves WImage empty.
void Verarb_Bild(core::Connection db, const QString& lookupName, QImage& WImage)
{
    Recordset rs =
        core::openShown(db,
                        QStringLiteral("SELECT a.*, b.BABez, b.BAFileExt, b.BADataCode FROM TBilder a, TBildart b "
                                       "WHERE a.BAID = b.BAID AND a.BildBez = ? AND a.BildAktKZ = -1 AND b.BAAktKZ = -1 "
                                       "ORDER BY a.BildID"),
                        Params{Value(lookupName)});
    if (!RMoveFirst(rs))
        return;
    const QString name = core::fieldText(rs, QStringLiteral("BildName"));
    const QString kind = core::fieldTextTrimmed(rs, QStringLiteral("BABez"));
    const QString file = core::pictureFile(name);
    if (kind == QLatin1String("Bitmap")) {
        if (!file.isEmpty())
            WImage = QImage(file, "BMP");
    } else if (kind == QLatin1String("JPEG")) {
        if (!file.isEmpty())
            WImage = platform::loadJpeg(file);
    } else {
        return;
    }
    if (WImage.isNull())
        qWarning("Picture \"%s\" (%s) could not be loaded from \"%s\"", qUtf8Printable(lookupName), qUtf8Printable(kind),
                 qUtf8Printable(file.isEmpty() ? name : file));
}

} // namespace

namespace core {

QString pictureFile(const QString& BildName)
{
    QString path = platform::normaliseSeparators(trimRightBlanks(BildName));
    if (path.startsWith(QLatin1String("../")))
        path = platform::joinPath(DatenPfad, path.mid(3));
    if (path.isEmpty())
        return QString();
    return platform::findFile(path);
}

} // namespace core

void Lese_Bild_DAO(core::Connection db, const QString& WBildBez, const QString& WArtBez, QImage& WImage)
{
    WImage = QImage();
    QString name = Grossbuchstaben(core::trimRightBlanks(WBildBez));
    if (name.isEmpty())
        name = kKein;
    if (!core::trimRightBlanks(WArtBez).isEmpty()) {
        const QString series = seriesOfArticle(db, WArtBez);
        if (!series.isEmpty())
            name = series + u' ' + name;
    }
    Verarb_Bild(db, name, WImage);
    if (WImage.isNull())
        Verarb_Bild(db, kKein, WImage);
}

void Lese_Bild_DAO(const QString& WBildBez, const QString& WArtBez, QImage& WImage)
{
    Lese_Bild_DAO(core::programConnection(), WBildBez, WArtBez, WImage);
}
