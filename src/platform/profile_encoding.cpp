/*
 * Turns profile file bytes into UTF-8 lines and back, keeping the byte-order mark that named the
 * encoding. decodeProfile checks the UTF-8 mark first, then the two UTF-16 marks. It drops the
 * mark it finds and converts UTF-16 to UTF-8. encodeProfile puts the mark for the given Encoding
 * back in front, converting the lines to UTF-16 where needed.
 */
#include "platform/profile_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/profile_lines.h"

namespace veyra::platform::profile {

namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kUtf16LittleEndianMark = QByteArrayLiteral("\xFF\xFE");
const QByteArray kUtf16BigEndianMark = QByteArrayLiteral("\xFE\xFF");

// Anything but big-endian maps to little-endian; it is only called for the two UTF-16 encodings.
QStringConverter::Encoding utf16(Encoding encoding) {
    return encoding == Encoding::Utf16BigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
}

// A second mark right after the first is a character of the file, not another mark to drop.
QByteArray fromUtf16(QByteArrayView bytes, Encoding encoding) {
    // ConvertInitialBom makes the decoder pass a leading FEFF through as text, because the caller
    // has already sliced off the file's own mark.
    QStringDecoder decoder(utf16(encoding),
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    return text.toUtf8();
}

}  // namespace

ProfileText decodeProfile(const QByteArray &fileBytes) {
    // sliced keeps every byte after the mark as it is; only the mark is dropped.
    if (fileBytes.startsWith(kUtf8Mark)) return {Encoding::Utf8WithMark, fileBytes.sliced(kUtf8Mark.size())};
    if (fileBytes.startsWith(kUtf16LittleEndianMark))
        return {Encoding::Utf16LittleEndian,
                fromUtf16(QByteArrayView(fileBytes).sliced(2), Encoding::Utf16LittleEndian)};
    if (fileBytes.startsWith(kUtf16BigEndianMark))
        return {Encoding::Utf16BigEndian,
                fromUtf16(QByteArrayView(fileBytes).sliced(2), Encoding::Utf16BigEndian)};
    return {Encoding::Utf8, fileBytes};
}

QByteArray encodeProfile(const QByteArray &utf8, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return utf8;
        case Encoding::Utf8WithMark:
            return kUtf8Mark + utf8;
        case Encoding::Utf16LittleEndian:
        case Encoding::Utf16BigEndian: {
            QStringEncoder encoder(utf16(encoding));
            const QByteArray &mark =
                encoding == Encoding::Utf16BigEndian ? kUtf16BigEndianMark : kUtf16LittleEndianMark;
            // The UTF-8 lines become a QString through decodeUtf8 and are then encoded. The
            // encoder's default flags write no mark of their own, so the only mark is the one
            // prepended here.
            return mark + QByteArray(encoder(decodeUtf8(utf8)));
        }
    }
    // Reached only for a value outside the enum; the bytes then pass through unchanged.
    return utf8;
}

}  // namespace veyra::platform::profile
