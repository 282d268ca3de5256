#pragma once
// The text encodings a profile file may come in. Windows writes and reads its profile files in 8-bit
// text or, when the file starts with a UTF-16 byte-order mark, in UTF-16; editors add a UTF-8 mark. The
// lines are always worked on as UTF-8 and the file keeps the encoding and the mark it came with.
#include <QByteArray>

namespace veyra::platform::profile {

enum class Encoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct ProfileText {
    Encoding encoding = Encoding::Utf8;
    QByteArray utf8;  // the lines, without the byte-order mark
};

// A file without a mark is taken as UTF-8 as it is, without a copy. UTF-16 that is not valid (a lone
// surrogate, an odd last byte) decodes with replacement characters.
ProfileText decodeProfile(const QByteArray &fileBytes);

// The bytes of the file for lines in UTF-8, with the mark of the encoding.
QByteArray encodeProfile(const QByteArray &utf8, Encoding encoding);

}  // namespace veyra::platform::profile
