/*
 * Builds a case-insensitive lookup of names in a profile file. add records each name's hash and
 * byte offsets, finish places the entries into an open-addressing table, and find probes that
 * table. keysOf does all three for one section's key lines, and every call must get the same
 * content the offsets point into.
 */
#include "platform/profile_name_index.h"

#include "platform/profile_lines.h"

namespace veyra::platform::profile {

namespace {

Span spanIn(QByteArrayView content, QByteArrayView part) {
    return Span{part.data() - content.data(), part.size()};
}

}  // namespace

void NameIndex::add(QByteArrayView content, QByteArrayView name, Span payload) {
    m_entries.push_back(Entry{nameHash(name), spanIn(content, name), payload});
}

void NameIndex::finish(QByteArrayView content) {
    // The table has at least twice as many slots as entries, and a power of two so the mask wraps
    // a probe; 3 entries give 16 slots, 20 give 64.
    size_t slotCount = 16;
    while (slotCount < m_entries.size() * 2) slotCount *= 2;
    const size_t mask = slotCount - 1;
    m_slots.assign(slotCount, 0);
    qint32 *const slots = m_slots.data();
    const Entry *const entries = m_entries.data();
    for (size_t number = 0; number < m_entries.size(); ++number) {
        const Entry &entry = entries[number];
        QString matchForm;  // made only when another name has the same hash
        // This is linear probing. A name equal to one placed earlier stops without taking a slot,
        // so find only ever reaches the first of them.
        for (size_t slot = entry.hash & mask;; slot = (slot + 1) & mask) {
            if (slots[slot] == 0) {
                slots[slot] = qint32(number + 1);
                break;
            }
            const Entry &taken = entries[slots[slot] - 1];
            if (taken.hash != entry.hash) continue;
            if (matchForm.isNull()) matchForm = matchKey(content.sliced(entry.name.begin, entry.name.size));
            if (nameMatches(content.sliced(taken.name.begin, taken.name.size), matchForm))
                break;  // first wins
        }
    }
}

std::optional<Span> NameIndex::find(QByteArrayView content, const QString &matchForm) const {
    if (m_slots.empty()) return std::nullopt;
    const quint32 hash = nameHash(matchForm);
    const size_t mask = m_slots.size() - 1;
    // A free slot ends the probe run, since finish fills slots and never clears one.
    for (size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const Entry &entry = m_entries[size_t(m_slots[slot] - 1)];
        if (entry.hash == hash && nameMatches(content.sliced(entry.name.begin, entry.name.size), matchForm))
            return entry.payload;
    }
    return std::nullopt;
}

NameIndex keysOf(QByteArrayView content, Span sectionBody) {
    NameIndex keys;
    const QByteArrayView body = content.sliced(sectionBody.begin, sectionBody.size);
    // One LF per line gives the size to reserve; lines broken only by CR just make the vector
    // grow.
    keys.reserve(size_t(body.count('\n')) + 1);
    LineCursor cursor(body);
    Line line;
    while (cursor.next(line)) {
        const ParsedLine parsed = parseLine(body.sliced(line.begin, line.textEnd - line.begin));
        if (parsed.kind == LineKind::Key) keys.add(content, parsed.name, spanIn(content, parsed.value));
    }
    keys.finish(content);
    return keys;
}

}  // namespace veyra::platform::profile
