#pragma once
// The words a wrapped line keeps whole, from the winning text/words.toml of
// the content folders: `words = ["陪审员", ...]`. The file is optional;
// without it lines wrap next to any hanzi.
#include <string>
#include <string_view>
#include <vector>
#include <toml++/toml.h>

namespace LineWords {
constexpr std::string_view FILE_NAME = "text/words.toml";
// Replaces LineBreaker's list; faults are "file:line:column: reason".
void LoadAll(std::vector<std::string>& errors);
// The words of a words file's table; each fault is one "file:line:column: reason".
void Read(const toml::table& table, std::vector<std::u32string>& out, std::vector<std::string>& errors);
}  // namespace LineWords
