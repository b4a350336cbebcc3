#include "platform/jpeg.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back to
// the decoder, which then gives up on the picture.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    // A truncated file would otherwise be padded with grey and count as read.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        onError(cinfo);
}

void silent(j_common_ptr) { }

void applyDensity(const jpeg_decompress_struct& cinfo, QImage& image)
{
    double perMetre = 0;
    if (cinfo.density_unit == 1)
        perMetre = 100.0 / 2.54; // dots per inch
    else if (cinfo.density_unit == 2)
        perMetre = 100.0; // dots per centimetre
    if (perMetre > 0 && cinfo.X_density > 0 && cinfo.Y_density > 0) {
        image.setDotsPerMeterX(qRound(cinfo.X_density * perMetre));
        image.setDotsPerMeterY(qRound(cinfo.Y_density * perMetre));
    }
}

// Decodes into *image; false with *error set when libjpeg gives up. No C++ object with a
// destructor lives between setjmp and the library's calls, so the jump skips none.
bool decode(const QByteArray& data, QImage* image, QString* error)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    err.pub.output_message = silent;
    err.message[0] = '\0';

    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        *image = QImage();
        *error = QString::fromLocal8Bit(err.message);
        return false;
    }

    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB; // libjpeg turns grey and YCbCr into RGB
    jpeg_start_decompress(&cinfo);

    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    *image = QImage(width, height, QImage::Format_RGB888);
    if (image->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        *error = QStringLiteral("Picture too large (%1 x %2)").arg(width).arg(height);
        return false;
    }
    applyDensity(cinfo, *image);

    JSAMPARRAY cmykRow =
        cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, JDIMENSION(width * 4), 1)
             : nullptr;
    // Adobe's CMYK files hold the values inverted (255 = no ink).
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        uchar* line = image->scanLine(int(cinfo.output_scanline));
        if (!cmyk) {
            JSAMPROW row = line;
            jpeg_read_scanlines(&cinfo, &row, 1);
            continue;
        }
        jpeg_read_scanlines(&cinfo, cmykRow, 1);
        const JSAMPLE* in = cmykRow[0];
        for (int x = 0; x < width; ++x, in += 4, line += 3) {
            const int k = inverted ? in[3] : 255 - in[3];
            for (int c = 0; c < 3; ++c)
                line[c] = uchar((inverted ? in[c] : 255 - in[c]) * k / 255);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QImage loadJpeg(const QString& path, QString* error)
{
    QString reason;
    QImage image;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        const QByteArray data = file.readAll();
        if (data.isEmpty())
            reason = QStringLiteral("Empty file");
        else if (!decode(data, &image, &reason))
            image = QImage();
    }
    if (error)
        *error = reason.isEmpty() ? reason : path + QStringLiteral(": ") + reason;
    return image;
}

} // namespace platform
