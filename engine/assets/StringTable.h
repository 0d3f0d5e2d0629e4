#pragma once
// Texts a player reads that code, not a scene, puts on screen live in one
// content file, strings.toml: `key = "text"`, keys grouped in tables
// (`[shop] reroll = "..."` is the key "shop.reroll"). Every content folder
// may bring one; a later folder's text replaces an earlier one key by key.
//
// Code names each text once, at namespace scope, and reads it when shown:
//
//   const TextKey REROLL_LABEL{"shop.reroll"};
//   label->SetText(REROLL_LABEL.Get());
//
// Each language other than Chinese has its own table with the same keys,
// lang/<code>/strings.toml (Languages.h); Get() reads the current one.
//
// Loading checks both ways, for every language: a key that code names but no file has, and a key
// in a file that no code names (a typo), are content errors at start-up.
#include <string>
#include <string_view>
#include "engine/assets/Languages.h"

class TextKey {
public:
    // Registers the key; only for objects that live as long as the program.
    explicit TextKey(std::string_view key);
    TextKey(const TextKey&) = delete;
    TextKey& operator=(const TextKey&) = delete;

    // The loaded text in the current language; the key itself while no
    // table is loaded.
    const std::string& Get() const;
    const std::string& Get(Language language) const;
    const std::string& Key() const { return key; }

private:
    std::string key;
};

namespace StringTable {
constexpr std::string_view FILE_NAME = "strings.toml";
}
