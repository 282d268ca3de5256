/*
 * Works out the UTF-8 text that one key write leaves, and checks that names and values keep a
 * write on its own line. findKey walks the lines once. It stops at the first matching key, or at
 * the next header after the first matching section, and records where a new key line would go.
 * withKeySet then removes, replaces or inserts only that line, or appends a new section at the end
 * when none matches.
 */
#include "platform/profile_edit.h"

#include "platform/profile_lines.h"

namespace veyra::platform::profile {

namespace {

// Where, in the first section that matches, the key's line is or a new one would go.
struct KeyPlace {
    bool sectionFound = false;
    bool keyFound = false;
    Line keyLine;
    QByteArrayView keyName;          // the name as the file spells it
    // Blank lines never move it, so a new key goes after the last key or comment, before any blank
    // lines that close the section. In a section with nothing else it is just past the header.
    qsizetype afterLastContent = 0;  // just past the section's last non-blank line
    // False only when that line is the file's last and ends without a break, so an insertion there
    // must add a break first.
    bool lastContentHasBreak = true;
};

KeyPlace findKey(QByteArrayView content, const QString &section, const QString &key) {
    const QString wantedSection = matchKey(section);
    const QString wantedKey = matchKey(key);
    KeyPlace place;
    bool inSection = false;
    LineCursor cursor(content);
    Line line;
    while (cursor.next(line)) {
        // parseLine sees the line's text up to textEnd, without its line break.
        const ParsedLine parsed = parseLine(content.sliced(line.begin, line.textEnd - line.begin));
        if (parsed.kind == LineKind::Section) {
            // Only the first matching section is searched: the next header ends the search, even
            // one with the same name.
            if (inSection) break;
            if (!nameMatches(parsed.name, wantedSection)) continue;
            inSection = true;
            place.sectionFound = true;
        } else if (!inSection) {
            continue;
        } else if (parsed.kind == LineKind::Key && nameMatches(parsed.name, wantedKey)) {
            place.keyFound = true;
            place.keyLine = line;
            place.keyName = parsed.name;
            break;
        } else if (parsed.kind == LineKind::Blank) {
            continue;
        }
        place.afterLastContent = line.next;
        place.lastContentHasBreak = line.hasBreak;
    }
    return place;
}

bool hasLineBreak(const QString &text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

}  // namespace

QByteArray withKeySet(const QByteArray &content, const QString &section, const QString &key,
                      const std::optional<QString> &value) {
    const KeyPlace place = findKey(content, section, key);
    const QByteArray lineBreak = lineBreakOf(content);
    QByteArray result = content;

    if (place.keyFound) {
        // A removal takes the whole line up to next, its line break included.
        if (!value) return result.remove(place.keyLine.begin, place.keyLine.next - place.keyLine.begin);
        const QByteArray keyLine = place.keyName.toByteArray() + '=' + value->toUtf8();
        // Only the text up to textEnd is replaced, so the line keeps its own break. The name keeps
        // the file's spelling, and the rewritten line has no blanks around '='.
        return result.replace(place.keyLine.begin, place.keyLine.textEnd - place.keyLine.begin, keyLine);
    }
    if (!value) return result;

    const QByteArray keyLine = trimBlanks(key).toUtf8() + '=' + value->toUtf8() + lineBreak;
    if (place.sectionFound) {
        // Example: in "[a]\nk=1" without a final break, the insertion at the end is "\nx=2\n",
        // giving "[a]\nk=1\nx=2\n".
        const QByteArray insertion = place.lastContentHasBreak ? keyLine : lineBreak + keyLine;
        return result.insert(place.afterLastContent, insertion);
    }
    // A last line without a break gets one, so the new header starts a line of its own.
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r')) result += lineBreak;
    return result + '[' + trimBlanks(section).toUtf8() + ']' + lineBreak + keyLine;
}

bool isWritableSectionName(const QString &section) {
    return !trimBlanks(section).isEmpty() && !hasLineBreak(section);
}

bool isWritableKeyName(const QString &key) {
    const QString name = trimBlanks(key);
    return !name.isEmpty() && !hasLineBreak(name) && !name.contains(u'=') && !name.startsWith(u'[');
}

QString valueAsWritten(const QString &value) {
    // The Windows call takes the value as a C string, so it ends at the first NUL.
    QString single = value.left(value.indexOf(QChar(u'\0')));
    single.replace(u'\r', u' ');
    single.replace(u'\n', u' ');
    return single;
}

}  // namespace veyra::platform::profile
