#pragma once
// How the bytes of a profile file divide into lines, and what each line is. The reader and the writer
// both go through this so they always agree on which line holds a key.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace veyra::platform::profile {

// One line of the file as byte offsets into the whole content.
struct Line {
    qsizetype begin = 0;    // first byte of the line
    qsizetype textEnd = 0;  // one past the last byte of the text, before its line break
    qsizetype next = 0;     // first byte of the following line; the content size for the last line
    bool hasBreak = false;  // the line ends in a break (the last line of a file may not)
};

// Walks the lines of the content. LF, CRLF and a lone CR each end a line, as they do for a Windows
// profile file, so files saved with any of them read alike and a line's break survives a rewrite of
// its text.
class LineCursor {
public:
    explicit LineCursor(QByteArrayView content) : m_content(content) {}
    bool next(Line &line);

private:
    QByteArrayView m_content;
    qsizetype m_pos = 0;
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
};

enum class LineKind { Blank, Section, Key };

// A section header is '[' (after blanks) up to the last ']' of the line; any other line that is not
// blank is a key: the name before the first '=' and the value after it, or, without an '=', the whole
// line as the name and an empty value. Names and values come back without their surrounding blanks; a
// value keeps its quotes here.
struct ParsedLine {
    LineKind kind = LineKind::Blank;
    QByteArrayView name;
    QByteArrayView value;
};
ParsedLine parseLine(QByteArrayView text);

// A cheap first look: only a line whose first non-blank byte is '[' can be a section header.
bool mayBeSectionHeader(QByteArrayView text);

// UTF-8 bytes as text, bad bytes as replacement characters. Unlike QString::fromUtf8 it keeps a U+FEFF
// at the start: inside the file that is a character of a name or a value, not a byte-order mark.
QString decodeUtf8(QByteArrayView bytes);

QByteArrayView trimBlanks(QByteArrayView bytes);
QString trimBlanks(const QString &text);

// The form in which names are compared: decoded, without surrounding blanks, case-folded.
QString matchKey(QByteArrayView nameBytes);
QString matchKey(const QString &name);

// Whether a name from the file equals a name already in matchKey form. ASCII names, nearly all of
// them, are compared byte by byte without decoding.
bool nameMatches(QByteArrayView nameBytes, const QString &matchForm);
// A hash of a name's matchKey form; both overloads agree whenever the names match.
quint32 nameHash(QByteArrayView nameBytes);
quint32 nameHash(const QString &matchForm);

// What a read hands back for the raw value of a key line: one pair of matching quotes dropped, decoded
// from UTF-8 (bad bytes become replacement characters) and cut to the longest value a read returns.
QString decodeValue(QByteArrayView rawValue);

// The break for the lines a write adds: CRLF or LF as the file's first LF has it, a lone CR only in a
// file that breaks its lines with nothing else (a stray CR in an LF file is no convention to follow),
// and the platform's own for a file without any line break.
QByteArray lineBreakOf(QByteArrayView content);

// The system's own line break: CRLF on Windows, LF elsewhere. One implementation per system.
QByteArray nativeLineBreak();

}  // namespace veyra::platform::profile
