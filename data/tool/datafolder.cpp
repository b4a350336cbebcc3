#include "datafolder.h"

#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace datatool {

namespace {

const QString kDatabaseName = QStringLiteral("Didirezu.MDB");
const QSize kStartPictureSize(1200, 800);
const QString kMakerPictureName = QStringLiteral("Halvex Orlanfeld");
const QSize kMakerPictureSize(500, 279);

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// The entry of `folder` whose name equals `name` apart from letter case, or empty. The
// programs find their files regardless of case, so a differently spelled database counts too.
QString existingEntry(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QStringList sqlFilesOf(const QString& sqlFolder)
{
    QStringList names = QDir(sqlFolder).entryList({QStringLiteral("*.sql")}, QDir::Files);
    // Plain code-point order: "10_core.sql" before "20_..." whatever the locale says.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    return names;
}

// Removes a database the build began itself, with SQLite's side files.
void removeDatabaseFiles(const QString& dbPath)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(dbPath + QLatin1String(suffix));
}

// ---- start picture ---------------------------------------------------------------------

// The light band in a night-blue room with the program's name, drawn into any size: the scene is
// laid out 1200 units wide, and as high as the picture's proportions make it.
QImage drawStartPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = size.width() / 1200.0;
    p.scale(scale, scale);
    const qreal width = 1200;
    const qreal height = size.height() / scale;
    const auto y = [height](qreal onTallCanvas) { return onTallCanvas * height / 800; };

    // Night-blue room.
    QLinearGradient room(0, 0, 0, height);
    room.setColorAt(0.0, QColor(0x0b, 0x13, 0x2b));
    room.setColorAt(0.55, QColor(0x1c, 0x2f, 0x4a));
    room.setColorAt(1.0, QColor(0x10, 0x1a, 0x2e));
    p.fillRect(QRectF(0, 0, width, height), room);

    const QRectF band(120, y(420), 960, 40);
    const QRectF diffuser(band.left() + 6, band.bottom() - 2, band.width() - 12, 12);

    // Light falling from the band onto the floor.
    QPainterPath cone;
    cone.moveTo(diffuser.bottomLeft());
    cone.lineTo(diffuser.bottomRight());
    cone.lineTo(width + 80, height);
    cone.lineTo(-80, height);
    cone.closeSubpath();
    QLinearGradient coneLight(0, diffuser.bottom(), 0, height);
    coneLight.setColorAt(0.0, QColor(255, 243, 214, 90));
    coneLight.setColorAt(0.6, QColor(255, 243, 214, 22));
    coneLight.setColorAt(1.0, QColor(255, 243, 214, 0));
    p.fillPath(cone, coneLight);

    // Halo around the band.
    QRadialGradient halo(0.5, 0.5, 0.5);
    halo.setCoordinateMode(QGradient::ObjectBoundingMode);
    halo.setColorAt(0.0, QColor(255, 236, 190, 90));
    halo.setColorAt(1.0, QColor(255, 236, 190, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(band.center(), band.width() * 0.6, y(110));

    // Suspension wires.
    p.setPen(QPen(QColor(0x8a, 0x9b, 0xb0), 1.5));
    for (qreal x : {band.left() + 80, band.right() - 80})
        p.drawLine(QPointF(x, 0), QPointF(x, band.top()));

    // The luminaire row: a silver rail with joints every unit and a glowing diffuser.
    QLinearGradient rail(0, band.top(), 0, band.bottom());
    rail.setColorAt(0.0, QColor(0xe3, 0xe8, 0xee));
    rail.setColorAt(0.5, QColor(0xa7, 0xb4, 0xc2));
    rail.setColorAt(1.0, QColor(0x6d, 0x7b, 0x8c));
    p.setPen(Qt::NoPen);
    p.setBrush(rail);
    p.drawRoundedRect(band, 8, 8);
    QLinearGradient glow(0, diffuser.top(), 0, diffuser.bottom());
    glow.setColorAt(0.0, QColor(255, 255, 255));
    glow.setColorAt(1.0, QColor(255, 236, 180));
    p.setBrush(glow);
    p.drawRoundedRect(diffuser, 5, 5);
    p.setPen(QPen(QColor(0x4c, 0x58, 0x66), 2));
    for (int unit = 1; unit < 6; ++unit) {
        const qreal x = band.left() + unit * band.width() / 6;
        p.drawLine(QPointF(x, band.top() + 3), QPointF(x, band.bottom() - 6));
    }

    // The name needs fonts, and fonts need a GUI application object.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(int(y(132)));
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        p.setFont(font);
        p.setPen(QColor(0xf4, 0xf6, 0xfa));
        p.drawText(QRectF(0, y(150), width, y(190)), Qt::AlignCenter, QStringLiteral("Vantiko"));
        p.setPen(QPen(QColor(255, 236, 180, 200), 3));
        p.drawLine(QPointF(width / 2.0 - 150, y(345)), QPointF(width / 2.0 + 150, y(345)));
    }
    p.end();
    return image;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Everything libjpeg touches lives here, set up before setjmp and never reassigned after it.
struct JpegJob {
    jpeg_compress_struct info;
    JpegError error;
    unsigned char* buffer;
    unsigned long size;
};

// `image` must be Format_RGB888.
bool encodeJpeg(const QImage& image, int quality, QByteArray& out, QString& errorText)
{
    JpegJob job{};
    job.info.err = jpeg_std_error(&job.error.manager);
    job.error.manager.error_exit = onJpegError;
    if (setjmp(job.error.jump)) {
        jpeg_destroy_compress(&job.info);
        std::free(job.buffer);
        errorText = QString::fromLocal8Bit(job.error.message);
        return false;
    }
    jpeg_create_compress(&job.info);
    jpeg_mem_dest(&job.info, &job.buffer, &job.size);
    job.info.image_width = JDIMENSION(image.width());
    job.info.image_height = JDIMENSION(image.height());
    job.info.input_components = 3;
    job.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&job.info);
    jpeg_set_quality(&job.info, quality, TRUE);
    jpeg_start_compress(&job.info, TRUE);
    while (job.info.next_scanline < job.info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(job.info.next_scanline)));
        jpeg_write_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_compress(&job.info);
    out = QByteArray(reinterpret_cast<const char*>(job.buffer), qsizetype(job.size));
    jpeg_destroy_compress(&job.info);
    std::free(job.buffer);
    return true;
}

} // namespace

QString dataSourceDir()
{
    // Installed, the texts lie in share/vantiko beside the programs' folder, wherever the tree was
    // put; a program of the build tree takes those of the source tree it was built from.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!program.isEmpty()) {
        const QString installed = QDir::cleanPath(QFileInfo(program).absolutePath() + QStringLiteral("/../share/vantiko"));
        if (QFileInfo(QDir(installed).filePath(QStringLiteral("schema"))).isDir())
            return installed;
    }
    return QStringLiteral(VANTIKO_DATA_DIR);
}

void applySqlFolder(platform::Database& db, const QString& sqlFolder)
{
    if (!QFileInfo(sqlFolder).isDir())
        fail(QStringLiteral("SQL folder not found: %1").arg(sqlFolder));
    for (const QString& name : sqlFilesOf(sqlFolder)) {
        const QString path = QDir(sqlFolder).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        const QString script = QString::fromUtf8(file.readAll());
        try {
            db.executeScript(script);
        } catch (const platform::DbError& e) {
            throw platform::DbError(e.code(), QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())), e.sql());
        }
    }
}

namespace {

// A small cross-section of a catalogue part, drawn from its lookup name: reflectors ("VL...")
// as a wide trough, inner reflectors ("IR...") as a narrow one, louvres ("RA...") as a row of
// blades; "SI" parts silver, others white. The placeholder "KEIN" shows the housing and lamp
// with only a dashed outline where a part would sit.
QImage drawPartPicture(const QString& lookupName)
{
    const int width = 160;
    const int height = 120;
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(0xf4, 0xf6, 0xfa));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QString name = lookupName.toUpper();
    const bool silver = !name.contains(QStringLiteral("WEISS"));
    const QColor part = silver ? QColor(0x9a, 0xa6, 0xb4) : QColor(0xff, 0xff, 0xff);
    p.setPen(QPen(QColor(0x3c, 0x46, 0x52), 2));
    p.setBrush(part);
    // The housing every part sits in.
    p.drawRect(QRectF(20, 18, 120, 14));
    p.setBrush(QColor(255, 244, 200));
    p.drawEllipse(QPointF(80, 46), 9, 9); // the lamp
    p.setBrush(part);
    const QString code = name.section(QLatin1Char(' '), -1);
    if (name == QStringLiteral("KEIN")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xa0, 0xa8, 0xb2), 2, Qt::DashLine));
        p.drawRoundedRect(QRectF(24, 60, 112, 44), 6, 6);
    } else if (code.startsWith(QStringLiteral("RA"))) {
        for (int x = 30; x <= 130; x += 20)
            p.drawRect(QRectF(x - 3, 62, 6, 40));
        p.drawLine(QPointF(24, 82), QPointF(136, 82));
    } else {
        const bool inner = code.startsWith(QStringLiteral("IR"));
        const qreal spread = inner ? 38 : 62;
        QPainterPath trough;
        trough.moveTo(80 - spread, 32);
        trough.quadTo(80 - spread * 0.6, inner ? 90 : 104, 80, inner ? 92 : 106);
        trough.quadTo(80 + spread * 0.6, inner ? 90 : 104, 80 + spread, 32);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(silver ? QColor(0x6d, 0x7b, 0x8c) : QColor(0xb8, 0xc0, 0xc8), 5));
        p.drawPath(trough);
    }
    p.end();
    return image;
}

void writeJpeg(const QImage& image, const QString& jpegPath, const QString& what)
{
    QByteArray jpeg;
    QString error;
    if (!encodeJpeg(image, 90, jpeg, error))
        fail(QStringLiteral("cannot encode %1: %2").arg(what, error));
    const QString folder = QFileInfo(jpegPath).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot create the folder %1").arg(folder));
    QSaveFile file(jpegPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(jpegPath, file.errorString()));
}

} // namespace

void writeCataloguePictures(platform::Database& db, const QString& folder)
{
    const QString prefix = QStringLiteral("..\\BMP\\");
    platform::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT BildBez, BildName FROM TBilder WHERE BildAktKZ=-1 AND BAID IN "
                                        "(SELECT BAID FROM TBildart WHERE BABez='JPEG' AND BAAktKZ=-1) ORDER BY BildID"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString stored = rs.field(QStringLiteral("BildName")).toText();
        if (!stored.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString fileName = stored.mid(prefix.size());
        // The start picture has a drawing of its own.
        if (fileName.isEmpty() || fileName.contains(QLatin1Char('\\'))
            || fileName.compare(QStringLiteral("Vantiko.jpg"), Qt::CaseInsensitive) == 0)
            continue;
        const QString bmpFolder = QDir(folder).filePath(QStringLiteral("BMP"));
        if (!existingEntry(bmpFolder, fileName).isEmpty())
            continue;
        const QString lookupName = rs.field(QStringLiteral("BildBez")).toText();
        // The maker's picture fills the information box's picture area, which does not scale it.
        const QImage picture = lookupName.compare(kMakerPictureName, Qt::CaseInsensitive) == 0
                                   ? drawStartPicture(kMakerPictureSize)
                                   : drawPartPicture(lookupName);
        writeJpeg(picture, QDir(bmpFolder).filePath(fileName), lookupName);
    }
}

void writeStartPicture(const QString& jpegPath)
{
    writeJpeg(drawStartPicture(kStartPictureSize), jpegPath, QStringLiteral("the start picture"));
}

void buildDataFolder(const QString& folder, bool withDemoRows)
{
    if (folder.isEmpty())
        fail(QStringLiteral("no data folder given"));
    const QString existing = existingEntry(folder, kDatabaseName);
    if (!existing.isEmpty())
        fail(QStringLiteral("%1 already exists; it is left as it is").arg(existing));

    const QString source = dataSourceDir();
    const QString schemaFolder = QDir(source).filePath(QStringLiteral("schema"));
    if (sqlFilesOf(schemaFolder).isEmpty())
        fail(QStringLiteral("no schema files (*.sql) in %1").arg(schemaFolder));
    const QString demoFolder = QDir(source).filePath(QStringLiteral("demo"));

    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot create the data folder %1").arg(folder));

    const QString dbPath = QDir(folder).filePath(kDatabaseName);
    // Made empty and only if nothing is there yet (one made meanwhile is left alone): an empty
    // file is an empty database to the engine.
    {
        QFile made(dbPath);
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            fail(QStringLiteral("cannot create %1: %2").arg(dbPath, made.errorString()));
    }
    try {
        auto db = platform::Database::create(dbPath);
        {
            platform::Transaction transaction(*db);
            applySqlFolder(*db, schemaFolder);
            if (withDemoRows && QFileInfo(demoFolder).isDir())
                applySqlFolder(*db, demoFolder);
            transaction.commit();
        }
        writeCataloguePictures(*db, folder);
        db.reset();
    } catch (...) {
        // The file did not exist before (made above): what is there now is ours.
        removeDatabaseFiles(dbPath);
        throw;
    }

    // A start picture someone put into the folder is kept.
    const QString bmpFolder = QDir(folder).filePath(QStringLiteral("BMP"));
    if (existingEntry(bmpFolder, QStringLiteral("Vantiko.jpg")).isEmpty())
        writeStartPicture(QDir(bmpFolder).filePath(QStringLiteral("Vantiko.jpg")));
}

} // namespace datatool
