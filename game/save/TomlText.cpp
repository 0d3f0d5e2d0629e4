/*
 * Writes strings for TOML text, parses such text and words the errors with their place in the
 * file.
 */
#include "game/save/TomlText.h"
#include <algorithm>
#include <fmt/format.h>

namespace TomlText {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        // Control characters are dropped, not escaped. The cast keeps UTF-8 bytes from 0x80 up,
        // which a signed char would hold as negatives and so lose here.
        if (static_cast<unsigned char>(c) >= 0x20) quoted += c;
    }
    return quoted + '"';
}

std::optional<toml::table> Parse(const std::string& text, const std::string& fileName, std::string& error) {
    auto fail = [&](const toml::parse_error& e) {
        error = fmt::format("{}:{}:{}: {}", fileName, e.source().begin.line, e.source().begin.column, e.description());
        // Keeps the message on one line even if the parser's description or the file name holds a
        // line break.
        std::replace(error.begin(), error.end(), '\n', ' ');
        return std::nullopt;
    };
#if TOML_EXCEPTIONS
    try {
        return toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        return fail(e);
    }
#else
    toml::parse_result result = toml::parse(text, fileName);
    if (!result) return fail(result.error());
    return std::move(result).table();
#endif
}

std::string At(const std::string& fileName, const toml::node* node, const std::string& reason) {
    if (!node) return fmt::format("{}: {}", fileName, reason);
    return fmt::format("{}:{}:{}: {}", fileName, node->source().begin.line, node->source().begin.column, reason);
}

}  // namespace TomlText
