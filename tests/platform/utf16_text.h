#pragma once
// Settings files as a Windows editor saves them in UTF-16, built unit by unit so that the tests do not
// lean on the same converter as the code they check.
#include <QByteArray>
#include <QString>

namespace veyra::test {

enum class ByteOrder { LittleEndian, BigEndian };

// The text in UTF-16 with its byte-order mark in front.
inline QByteArray utf16WithMark(const QString &text, ByteOrder order) {
    QByteArray bytes;
    const auto put = [&](char16_t unit) {
        const char low = char(unit & 0xFF);
        const char high = char(unit >> 8);
        if (order == ByteOrder::LittleEndian)
            bytes.append(low).append(high);
        else
            bytes.append(high).append(low);
    };
    put(u'\xFEFF');
    for (const QChar c : text) put(c.unicode());
    return bytes;
}

}  // namespace veyra::test
