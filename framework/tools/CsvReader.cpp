#include "framework/tools/CsvReader.h"

#include <cstdint>

namespace bm {

namespace {

// One UTF-8 character starting at `at`: its code point and length in bytes. A malformed byte
// counts as a character of its own, so nothing is lost.
struct Utf8Char {
    uint32_t codePoint;
    size_t length;
};

Utf8Char ReadChar(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    uint32_t cp = lead;
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        cp = lead & 0x07u;
    }
    if (length == 1 || at + length > text.size()) return {lead, 1};
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u) return {lead, 1};
        cp = (cp << 6) | (next & 0x3Fu);
    }
    return {cp, length};
}

// Unicode white space (the space separators, line and paragraph separators, and the controls
// tab to carriage return, next line).
bool IsWhiteSpace(uint32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool OnlyWhiteSpace(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Utf8Char ch = ReadChar(text, at);
        if (!IsWhiteSpace(ch.codePoint)) return false;
        at += ch.length;
    }
    return true;
}

}  // namespace

std::vector<CsvReader::Row> CsvReader::Parse(std::string_view src) {
    std::vector<Row> result;
    if (OnlyWhiteSpace(src)) return result;

    enum class Last { Other, CommaPlain, RowEnd };
    bool quoted = false;
    bool skipBlank = false;
    std::string field;
    Row row;
    Last last = Last::Other;
    bool lastWhite = false;

    size_t at = 0;
    while (at < src.size()) {
        const Utf8Char ch = ReadChar(src, at);
        const std::string_view bytes = src.substr(at, ch.length);
        lastWhite = IsWhiteSpace(ch.codePoint);
        if (skipBlank && lastWhite) {
            at += ch.length;
            last = Last::Other;
            continue;
        }
        if (!quoted) {
            if (ch.codePoint == '"') {
                quoted = true;
                last = Last::Other;
                at += 1;
            } else if (ch.codePoint == ',') {
                row.push_back(std::move(field));
                field.clear();
                last = Last::CommaPlain;
                at += 1;
            } else if (ch.codePoint == '\r' || ch.codePoint == '\n') {
                at += (ch.codePoint == '\r' && at + 1 < src.size() && src[at + 1] == '\n') ? 2 : 1;
                row.push_back(std::move(field));
                field.clear();
                result.push_back(std::move(row));
                row.clear();
                skipBlank = true;
                last = Last::RowEnd;
                continue;
            } else {
                field.append(bytes);
                last = Last::Other;
                at += ch.length;
            }
        } else {
            if (ch.codePoint == '"') {
                if (at + 1 < src.size() && src[at + 1] == '"') {
                    field.push_back('"');
                    at += 2;
                } else {
                    quoted = false;   // what follows continues the same field
                    at += 1;
                }
            } else {
                field.append(bytes);
                at += ch.length;
            }
            last = Last::Other;
        }
        skipBlank = false;
    }

    if (last == Last::CommaPlain) {
        row.push_back(std::move(field));
        result.push_back(std::move(row));
    } else if (last == Last::RowEnd) {
        // the row is in already
    } else if (lastWhite && field.empty() && row.empty()) {
        // trailing blank text after the last row; a quoted blank is a field and keeps its row
    } else {
        row.push_back(std::move(field));
        result.push_back(std::move(row));
    }
    return result;
}

}  // namespace bm
