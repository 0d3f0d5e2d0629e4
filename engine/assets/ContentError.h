#pragma once
// Where a content file is wrong, as the one line editors and tools jump to:
// "file:line:column: reason". Loaders return it as a value; the app prints
// it and exits with code 2.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include <toml++/toml.h>

struct ContentError {
    std::string message;
};

// Line and column count from 1. The reason is kept on one line.
ContentError ContentErrorAt(std::string_view file, unsigned line, unsigned column, std::string_view reason);
// At the start of a parsed node, key or region, in the file it was parsed from.
ContentError ContentErrorAt(const toml::source_region& where, std::string_view reason);
ContentError ContentErrorAt(const toml::node& node, std::string_view reason);
ContentError ContentErrorAt(const toml::key& key, std::string_view reason);
// A fault of a whole file or folder that has no place inside it: "path: reason".
ContentError ContentErrorIn(const std::filesystem::path& path, std::string_view reason);

// The same reason reported at several places becomes one line: the first
// place, the reason and "(N times)". Order is that of first appearance.
std::vector<std::string> FoldRepeatedErrors(const std::vector<std::string>& errors);

// Reads and parses a TOML file; its nodes remember `file` as their source.
std::variant<toml::table, ContentError> ParseContentFile(const std::filesystem::path& file);

// "string", "integer", "table"...: for messages about a value of the wrong type.
std::string_view TomlTypeName(toml::node_type type);
