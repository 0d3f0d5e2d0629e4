#include "engine/assets/ContentError.h"

#include <fstream>
#include <sstream>
#include <fmt/format.h>

namespace {
// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0;                      // overlong
    if (length == 3 && lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (length == 3 && lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
    if (length == 4 && (lead > 0xF4 || (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)))
        return 0;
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
    for (char c : bytes) out += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
    return out;
}

std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}
}  // namespace

ContentError ContentErrorAt(std::string_view file, unsigned line, unsigned column, std::string_view reason) {
    return {fmt::format("{}:{}:{}: {}", file, line, column, OneLine(reason))};
}

ContentError ContentErrorAt(const toml::source_region& where, std::string_view reason) {
    std::string_view file = where.path ? std::string_view(*where.path) : std::string_view("<content>");
    return ContentErrorAt(file, where.begin.line, where.begin.column, reason);
}

ContentError ContentErrorAt(const toml::node& node, std::string_view reason) {
    return ContentErrorAt(node.source(), reason);
}

ContentError ContentErrorAt(const toml::key& key, std::string_view reason) {
    return ContentErrorAt(key.source(), reason);
}

ContentError ContentErrorIn(const std::filesystem::path& path, std::string_view reason) {
    return {fmt::format("{}: {}", path.string(), OneLine(reason))};
}

std::variant<toml::table, ContentError> ParseContentFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return ContentErrorIn(file, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
#if TOML_EXCEPTIONS
    try {
        return toml::parse(text.str(), file.string());
    } catch (const toml::parse_error& error) {
        return ContentErrorAt(error.source(), error.description());
    }
#else
    toml::parse_result result = toml::parse(text.str(), file.string());
    if (!result) return ContentErrorAt(result.error().source(), result.error().description());
    return std::move(result).table();
#endif
}

std::string PrintableErrorLine(std::string_view line) {
    std::string out;
    std::size_t shown = 0;       // characters of the line written so far
    bool inQuote = false;
    std::size_t quoteShown = 0;  // characters of the current quote written so far
    bool quoteCut = false;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = Utf8Length(line.substr(i));
        std::string_view character = line.substr(i, length == 0 ? 1 : length);
        i += character.size();
        if (character == "\"") {
            inQuote = !inQuote;
            quoteShown = 0;
            quoteCut = false;
        } else if (inQuote) {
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

std::string_view TomlTypeName(toml::node_type type) {
    switch (type) {
    case toml::node_type::none: return "nothing";
    case toml::node_type::table: return "table";
    case toml::node_type::array: return "array";
    case toml::node_type::string: return "string";
    case toml::node_type::integer: return "integer";
    case toml::node_type::floating_point: return "float";
    case toml::node_type::boolean: return "boolean";
    case toml::node_type::date: return "date";
    case toml::node_type::time: return "time";
    case toml::node_type::date_time: return "date-time";
    }
    return "value";
}
