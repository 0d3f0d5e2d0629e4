/*
 * Turns faults in content files into one-line messages and parses TOML files into either a table
 * or such a message. The overloads for nodes, keys and regions all pass through the one that takes
 * a line and column, so the format is set in one place. FoldRepeatedErrors relies on that format
 * when it splits the reason from the place.
 */
#include "engine/assets/ContentError.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <fmt/format.h>

namespace {
// Each break character becomes one space, so "\r\n" leaves two. A break left in would split one
// error over several lines.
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
    // A region has no path when its text was parsed without a file name.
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
        // The path is handed to the parser so that every node can later name its file. In this
        // build a fault arrives as an exception, in the other inside the result; callers see the
        // same variant.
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
    // Reached only by a value outside the enumeration's names.
    return "value";
}

std::vector<std::string> FoldRepeatedErrors(const std::vector<std::string>& errors) {
    // "file:line:column: reason" or "file: reason": the reason follows the first ": ".
    auto reasonOf = [](const std::string& error) {
        // The colons inside the place have no space after them, so "a.toml:3:5: bad value" gives
        // "bad value". Only the first match cuts, so a reason may itself contain ": ".
        size_t at = error.find(": ");
        return at == std::string::npos ? error : error.substr(at + 2);
    };
    // Three parallel lists: index k is the same reason in each.
    std::vector<std::string> lines;
    std::vector<std::string> reasons;
    std::vector<int> counts;
    for (const std::string& error : errors) {
        std::string reason = reasonOf(error);
        auto same = std::find(reasons.begin(), reasons.end(), reason);
        if (same != reasons.end()) {
            ++counts[size_t(same - reasons.begin())];
            continue;
        }
        // The whole message is kept, so the line shows the first place. Later repeats only raise
        // the count.
        lines.push_back(error);
        reasons.push_back(std::move(reason));
        counts.push_back(1);
    }
    // Done last because the counts are final only now: reasons A, B, A give two lines, the first
    // ending in "(2 times)".
    for (size_t k = 0; k < lines.size(); ++k)
        if (counts[k] > 1) lines[k] += " (" + std::to_string(counts[k]) + " times)";
    return lines;
}
