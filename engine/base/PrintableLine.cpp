/*
 * Walks the line one UTF-8 character at a time and copies it, turning malformed bytes and control
 * characters into hex escapes. Two counters run along, one for the current quote, reset at each
 * quotation mark, and one for the whole line. Both count characters of the input, so an escaped
 * character counts once although it prints as several.
 */
#include "engine/base/PrintableLine.h"
#include <fmt/format.h>

namespace {
// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a check, so `text` must not be empty.
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0;                      // overlong
    if (length == 3 && lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (length == 3 && lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
    // Keeps four-byte forms within U+10000..U+10FFFF: F0 8F would be overlong, and F4 90 lies past
    // the last code point.
    if (length == 4 && (lead > 0xF4 || (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))) return 0;
    return length;
}

bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080..U+009F, the C1 controls.
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

std::string Escaped(std::string_view bytes) {
    std::string out;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (char c : bytes) out += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
    return out;
}
}  // namespace

std::string PrintableErrorLine(std::string_view line) {
    std::string out;
    std::size_t shown = 0;  // characters of the line written so far
    bool inQuote = false;
    std::size_t quoteShown = 0;  // characters of the current quote written so far
    bool quoteCut = false;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = Utf8Length(line.substr(i));
        // A malformed byte is taken alone, so decoding starts afresh at the very next byte.
        std::string_view character = line.substr(i, length == 0 ? 1 : length);
        i += character.size();
        if (character == "\"") {
            inQuote = !inQuote;
            quoteShown = 0;
            quoteCut = false;
        } else if (inQuote) {
            // Skips the rest of a cut quote; its closing mark is still written, because that takes
            // the branch above.
            if (quoteCut) continue;
            if (quoteShown == MAX_QUOTE) {
                out += "…";
                quoteCut = true;
                continue;
            }
            ++quoteShown;
        }
        if (shown == MAX_LINE) {
            out += "…";
            break;
        }
        out += length == 0 || IsControl(character) ? Escaped(character) : std::string(character);
        ++shown;
    }
    return out;
}
