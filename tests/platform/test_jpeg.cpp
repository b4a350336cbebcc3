// JPEG pictures decoded by libjpeg; files written here with libjpeg's own compressor.
#include "platform/jpeg.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <vector>

using platform::loadJpeg;

namespace {

// Writes a width x height picture with `components` samples per pixel from `sample`.
void writeJpeg(const QString& path, int width, int height, J_COLOR_SPACE space, int components,
               const std::function<JSAMPLE(int x, int y, int c)>& sample)
{
    // The compressor writes into a memory buffer rather than a file. The buffer's address and size
    // are final only after jpeg_finish_compress, so the file is written after that call, and the
    // buffer is released with free.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // jpeg_set_defaults chooses its settings from in_color_space, so it must come after the space
    // is set. It also resets the density fields, so those are set after it.
    jpeg_set_defaults(&cinfo);
    // The highest quality keeps the compression loss small beside the tolerance of 6 per channel
    // that expectNear allows.
    jpeg_set_quality(&cinfo, 100, TRUE);
    // A density_unit of 1 means dots per inch, so the colour test expects 300 back as qRound(300 /
    // 0.0254) dots per metre.
    cinfo.density_unit = 1;
    cinfo.X_density = 300;
    cinfo.Y_density = 300;
    jpeg_start_compress(&cinfo, TRUE);
    // One row of interleaved samples, width times components long (32 × 3 = 96 for the colour
    // picture), reused for every scanline.
    std::vector<JSAMPLE> row(std::size_t(width * components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[std::size_t(x * components + c)] = sample(x, y, c);
        // jpeg_write_scanlines takes an array of row pointers; passing the address of one pointer
        // with a count of 1 writes one row and advances next_scanline.
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(buffer), qint64(size));
    std::free(buffer);
}

// Only red, green and blue are compared, each within 6, because JPEG loses detail; alpha is not
// checked.
void expectNear(QRgb actual, QRgb expected)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), 6);
    EXPECT_NEAR(qGreen(actual), qGreen(expected), 6);
    EXPECT_NEAR(qBlue(actual), qBlue(expected), 6);
}

class JpegTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString file(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }
    QTemporaryDir dir_;
};

TEST_F(JpegTest, DecodesColourPicturesToRgb)
{
    // Left half red, right half blue.
    writeJpeg(file("colour.jpg"), 32, 16, JCS_RGB, 3, [](int x, int, int c) -> JSAMPLE {
        const bool left = x < 16;
        // Channel 0 is red and channel 2 is blue; green is always 0. The checks sample x=2 and
        // x=29, away from the edge at x=16, and expect (255,0,0) and (0,0,255).
        return c == 0 ? (left ? 255 : 0) : c == 2 ? (left ? 0 : 255) : 0;
    });
    // Pre-filled so that the check below shows loadJpeg clears the message when it succeeds.
    QString error = QStringLiteral("untouched");
    const QImage image = loadJpeg(file("colour.jpg"), &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(image.size(), QSize(32, 16));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    expectNear(image.pixel(2, 8), qRgb(255, 0, 0));
    expectNear(image.pixel(29, 8), qRgb(0, 0, 255));
    // The picture's resolution travels with it (300 dpi), for its printed size.
    EXPECT_EQ(image.dotsPerMeterX(), qRound(300 / 0.0254));
}

TEST_F(JpegTest, DecodesGreyPicturesToRgb)
{
    writeJpeg(file("grey.jpg"), 8, 8, JCS_GRAYSCALE, 1, [](int, int, int) -> JSAMPLE { return 128; });
    const QImage image = loadJpeg(file("grey.jpg"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    expectNear(image.pixel(4, 4), qRgb(128, 128, 128));
}

TEST_F(JpegTest, DecodesAdobeCmykPictures)
{
    // Adobe's inverted CMYK: 255 means no ink. No cyan, full magenta and yellow: red.
    writeJpeg(file("cmyk.jpg"), 8, 8, JCS_CMYK, 4, [](int, int, int c) -> JSAMPLE { return c == 0 || c == 3 ? 255 : 0; });
    // Components 0 and 3 (cyan and black) are 255, meaning no ink; magenta and yellow are 0,
    // meaning full ink, which gives red.
    const QImage image = loadJpeg(file("cmyk.jpg"));
    ASSERT_FALSE(image.isNull());
    expectNear(image.pixel(4, 4), qRgb(255, 0, 0));
}

TEST_F(JpegTest, UnreadableFilesGiveANullPictureAndTheReason)
{
    writeJpeg(file("whole.jpg"), 64, 64, JCS_RGB, 3,
              [](int x, int y, int c) -> JSAMPLE { return JSAMPLE((x * 7 + y * 3 + c * 50) % 256); });
    QFile whole(file("whole.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray data = whole.readAll();

    const auto writeBytes = [&](const char* name, const QByteArray& bytes) {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    // Damaged copies: half the data, plain text, no bytes, and the first 20 bytes. missing.jpg is
    // never written.
    writeBytes("truncated.jpg", data.left(data.size() / 2));
    writeBytes("garbage.jpg", QByteArray("this is not a picture at all, only text"));
    writeBytes("empty.jpg", QByteArray());
    QByteArray headerOnly = data.left(20);
    writeBytes("header.jpg", headerOnly);

    for (const char* name : {"truncated.jpg", "garbage.jpg", "empty.jpg", "header.jpg", "missing.jpg"}) {
        QString error;
        EXPECT_TRUE(loadJpeg(file(name), &error).isNull()) << name;
        EXPECT_TRUE(error.contains(QLatin1String(name))) << name << ": " << error.toStdString();
    }
    // The intact source still loads, so the failures above come from the damage alone.
    EXPECT_FALSE(loadJpeg(file("whole.jpg")).isNull());
}

} // namespace
