#pragma once
// JPEG files are decoded by libjpeg directly, so no image plugin is needed at run time.
#include <QImage>
#include <QString>

namespace platform {

// The decoded picture; a null image when the file is missing or not a readable JPEG
// (`error`, when given, receives the reason).
QImage loadJpeg(const QString& path, QString* error = nullptr);

} // namespace platform
