/*
 * Converts between Windows code page 1252 bytes and Qt text, and picks a file's encoding.
 * cp1252Char maps bytes 0x80 to 0x9F through the 32-entry table and passes every other byte
 * through. fromCp1252 applies it byte by byte, and cp1252Code inverts it by a linear search.
 * decodeWindowsText falls back to fromCp1252 only after the byte-order-mark and strict UTF-8
 * checks.
 */
#include "platform/codepage.h"

#include <QStringDecoder>

namespace platform {

namespace {

// Bytes 0x80 to 0x9F; everything else is the Latin-1 character of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

} // namespace

char16_t cp1252Char(unsigned char byte)
{
    // Byte 0x85 reads index 5 of the table, while byte 0xE9 lies outside 0x80..0x9F and becomes
    // U+00E9.
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte);
}

QString fromCp1252(const QByteArray& bytes)
{
    // One byte always gives one character, so the text is sized to the byte count and filled in
    // place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(cp1252Char(static_cast<unsigned char>(c)));
    return text;
}

int cp1252Code(char16_t u)
{
    // These codes are the same in both, and only the table's entries stand for 0x80 to 0x9F.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return '?';
}

QString decodeWindowsText(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.constData() + bom.size(), bytes.size() - bom.size());
    // "Unicode text" of a spreadsheet program: UTF-16 behind its byte-order mark.
    const bool little = bytes.startsWith("\xFF\xFE");
    if (little || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid sequence sets the error, and the whole input is then read as code page 1252,
    // which accepts every byte.
    if (!utf8.hasError())
        return text;
    return fromCp1252(bytes);
}

} // namespace platform
