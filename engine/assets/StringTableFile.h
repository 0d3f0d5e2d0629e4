#pragma once
// Reading one strings.toml (StringTable.h), apart so only its loader and
// its fuzz target pay for the TOML header.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <toml++/toml.h>

namespace StringTable {
using Texts = std::map<std::string, std::string, std::less<>>;
// Flattens one parsed file into `texts`, "group.key" for nested tables: a
// string whose key code names is taken; any other entry is an error at its place.
void Read(const toml::table& file, Texts& texts, std::vector<std::string>& errors);
// Whether code names the key (a TextKey exists for it).
bool Named(const std::string& key);
}  // namespace StringTable
