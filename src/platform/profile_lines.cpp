#include "platform/profile_lines.h"

#include <QStringDecoder>
#include <cstring>

#include "platform/profile_file.h"

namespace veyra::platform::profile {

namespace {

// The per-byte helpers are forced inline: they run for every byte of a large file, also in the
// unoptimised, sanitised builds the tests run in.
Q_ALWAYS_INLINE bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
bool isBlank(QChar c) {
    return c.unicode() < 0x80 && isBlank(char(c.unicode()));
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Case folding leaves every ASCII character but A to Z alone.
Q_ALWAYS_INLINE char16_t foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char16_t(c - 'A' + 'a') : char16_t(c);
}

// FNV-1a over UTF-16 units.
constexpr quint32 kHashStart = 2166136261u;
Q_ALWAYS_INLINE quint32 hashUnit(quint32 hash, char16_t unit) {
    return (hash ^ unit) * 16777619u;
}

}  // namespace

bool LineCursor::next(Line &line) {
    const qsizetype size = m_content.size();
    if (m_pos >= size) return false;
    const char *const data = m_content.data();
    // The next CR and the next LF are each searched for again only once the cursor has passed them,
    // so a file that breaks its lines with only one of the two is still read in one pass.
    const auto nextOf = [&](char c) {
        const void *const at = std::memchr(data + m_pos, c, size_t(size - m_pos));
        return at ? static_cast<const char *>(at) - data : size;
    };
    if (m_nextLf < m_pos) m_nextLf = nextOf('\n');
    if (m_nextCr < m_pos) m_nextCr = nextOf('\r');
    const qsizetype breakAt = qMin(m_nextLf, m_nextCr);
    line.begin = m_pos;
    line.textEnd = breakAt;
    line.hasBreak = breakAt < size;
    if (!line.hasBreak)
        line.next = size;
    else if (data[breakAt] == '\r' && breakAt + 1 < size && data[breakAt + 1] == '\n')
        line.next = breakAt + 2;
    else
        line.next = breakAt + 1;
    m_pos = line.next;
    return true;
}

QString decodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

QByteArrayView trimBlanks(QByteArrayView bytes) {
    const char *first = bytes.data();
    const char *last = first + bytes.size();
    while (first < last && isBlank(*first)) ++first;
    while (last > first && isBlank(last[-1])) --last;
    return QByteArrayView(first, last - first);
}

QString trimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.sliced(first, last - first);
}

// Plain pointer loops and memchr: a large settings file has hundreds of thousands of lines.
ParsedLine parseLine(QByteArrayView text) {
    ParsedLine parsed;
    const QByteArrayView trimmed = trimBlanks(text);
    const char *const begin = trimmed.data();
    const char *const end = begin + trimmed.size();
    if (begin == end) {
        parsed.kind = LineKind::Blank;
        return parsed;
    }
    if (*begin == '[') {
        const char *close = end - 1;
        while (close > begin && *close != ']') --close;
        if (close > begin) {
            parsed.kind = LineKind::Section;
            parsed.name = trimBlanks(QByteArrayView(begin + 1, close - begin - 1));
            return parsed;
        }
    }
    parsed.kind = LineKind::Key;
    const void *const equalsAt = std::memchr(begin, '=', size_t(end - begin));
    if (!equalsAt) {
        // A line of just a name is that key with no value, so a write fills in this line rather than
        // adding a second one below it.
        parsed.name = trimmed;
        parsed.value = QByteArrayView(end, qsizetype(0));
        return parsed;
    }
    const char *const equals = static_cast<const char *>(equalsAt);
    parsed.name = trimBlanks(QByteArrayView(begin, equals - begin));
    parsed.value = trimBlanks(QByteArrayView(equals + 1, end - equals - 1));
    return parsed;
}

bool mayBeSectionHeader(QByteArrayView text) {
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end && isBlank(*p)) ++p;
    return p < end && *p == '[';
}

QString matchKey(QByteArrayView nameBytes) {
    return decodeUtf8(trimBlanks(nameBytes)).toCaseFolded();
}

QString matchKey(const QString &name) {
    return trimBlanks(name).toCaseFolded();
}

bool nameMatches(QByteArrayView nameBytes, const QString &matchForm) {
    if (!isAscii(nameBytes)) return matchKey(nameBytes) == matchForm;
    if (nameBytes.size() != matchForm.size()) return false;
    const QChar *unit = matchForm.constData();
    for (const char c : nameBytes)
        if (foldAscii(c) != (unit++)->unicode()) return false;
    return true;
}

quint32 nameHash(QByteArrayView nameBytes) {
    quint32 hash = kHashStart;
    const char *const end = nameBytes.data() + nameBytes.size();
    for (const char *c = nameBytes.data(); c < end; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) return nameHash(matchKey(nameBytes));
        hash = hashUnit(hash, foldAscii(*c));
    }
    return hash;
}

quint32 nameHash(const QString &matchForm) {
    quint32 hash = kHashStart;
    for (const QChar c : matchForm) hash = hashUnit(hash, c.unicode());
    return hash;
}

QString decodeValue(QByteArrayView rawValue) {
    QByteArrayView bytes = rawValue;
    if (bytes.size() >= 2 && isQuote(bytes.front()) && bytes.back() == bytes.front())
        bytes = bytes.sliced(1, bytes.size() - 2);
    // Only the start can end up in the value, so a huge value is not decoded whole; four bytes per
    // character is the most UTF-8 needs.
    const qsizetype enoughBytes = qsizetype(kProfileValueMaxChars) * 4 + 4;
    QString value = decodeUtf8(bytes.first(qMin(bytes.size(), enoughBytes)));
    if (value.size() > kProfileValueMaxChars) {
        qsizetype cut = kProfileValueMaxChars;
        if (value[cut - 1].isHighSurrogate()) --cut;
        value.truncate(cut);
    }
    return value;
}

}  // namespace veyra::platform::profile

namespace veyra::platform {

QString profileValueReadingBack(const QString &value) {
    if (value.isEmpty()) return value;
    const QChar first = value.front();
    const QChar last = value.back();
    const bool quoted = value.size() >= 2 && first == last && first.unicode() < 0x80 &&
                        profile::isQuote(char(first.unicode()));
    if (!quoted && !profile::isBlank(first) && !profile::isBlank(last)) return value;
    return u'"' + value + u'"';
}

}  // namespace veyra::platform

namespace veyra::platform::profile {

QByteArray lineBreakOf(QByteArrayView content) {
    const qsizetype newline = content.indexOf('\n');
    if (newline > 0 && content[newline - 1] == '\r') return QByteArrayLiteral("\r\n");
    if (newline >= 0) return QByteArrayLiteral("\n");
    if (content.contains('\r')) return QByteArrayLiteral("\r");
    return nativeLineBreak();
}

}  // namespace veyra::platform::profile
