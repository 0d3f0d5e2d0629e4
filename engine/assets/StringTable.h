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
// A text that holds values names them, so each language puts them where its
// grammar wants them: `tally = "{count} of {required}{counted}"`, declared
// as TextKey TALLY{"verdict.tally", {"count", "required", "counted"}} and
// shown with TALLY.Format({{"count", "2"}, ...}).
//
// Loading checks both ways, for every language: a key that code names but no file has, and a key
// in a file that no code names (a typo), are content errors at start-up; so
// is a text that lacks one of its key's fields or names one the key has not.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/Languages.h"

// A value put into a text at its field "{name}".
struct TextField {
    std::string_view name;
    std::string value;
};

class TextKey {
public:
    // Registers the key and the fields its texts hold; only for objects that
    // live as long as the program.
    explicit TextKey(std::string_view key, std::initializer_list<std::string_view> fields = {});
    TextKey(const TextKey&) = delete;
    TextKey& operator=(const TextKey&) = delete;

    // The loaded text in the current language; the key itself while no
    // table is loaded.
    const std::string& Get() const;
    const std::string& Get(Language language) const;
    const std::string& Key() const { return key; }
    // The current language's text with each "{name}" replaced by its value.
    std::string Format(std::initializer_list<TextField> values) const;

private:
    std::string key;
    struct Remembered {
        const std::string* text = nullptr;
        uint64_t load = 0;
    };
    mutable std::array<Remembered, std::size(Languages::ALL)> remembered{};
};

namespace StringTable {
constexpr std::string_view FILE_NAME = "strings.toml";
}
