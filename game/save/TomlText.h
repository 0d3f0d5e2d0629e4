#pragma once
// The few TOML helpers the save and the profile share.
#include <optional>
#include <string>
#include <string_view>
#include <toml++/toml.h>

namespace TomlText {
// A TOML basic string: ids are plain words, but a quote or backslash stays safe.
std::string Quoted(std::string_view text);
// The table, or none with `error` as "FILE:LINE:COLUMN: reason" on one line.
std::optional<toml::table> Parse(const std::string& text, const std::string& fileName, std::string& error);
// "FILE:LINE:COLUMN: reason" at `node`, or "FILE: reason" without one.
std::string At(const std::string& fileName, const toml::node* node, const std::string& reason);
}  // namespace TomlText
