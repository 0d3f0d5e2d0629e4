/*
 * Loads the texts of every language from the content folders and hands them out through TextKey
 * objects. Each TextKey registers its key and fields when constructed, and loading checks the
 * files against that registry, so the keys must exist before LoadContent runs. The tables are then
 * swapped in whole and a load counter goes up. TextKey::Get keeps a pointer into the tables and
 * uses the counter to tell when to look it up again.
 */
#include "engine/assets/StringTable.h"
#include <algorithm>
#include <filesystem>
#include <map>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include "engine/base/EngineModule.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Languages.h"
#include "engine/assets/StringTableFile.h"

namespace {
using StringTable::Texts;

// Each key code names, with the fields its texts hold.
std::map<std::string, std::vector<std::string>, std::less<>>& NamedKeys() {
    // Local to the function so that it is built on first use: TextKey objects at namespace scope
    // in other source files may register before this file's own globals are set up.
    static std::map<std::string, std::vector<std::string>, std::less<>> keys;
    return keys;
}

// The "{name}" fields a text holds, in order.
std::vector<std::string> FieldsIn(std::string_view text) {
    std::vector<std::string> fields;
    // "{count} of {required}" gives count and required. An opening brace with no closing one after
    // it ends the scan, and "{}" gives an empty name.
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        fields.emplace_back(text.substr(open + 1, close - open - 1));
    }
    return fields;
}

// Why a text does not hold its key's fields, or empty.
std::string FieldFault(std::string_view text, const std::vector<std::string>& declared) {
    const std::vector<std::string> found = FieldsIn(text);
    // Names the key lacks are reported before fields the text leaves out, so a misspelt field is
    // shown as the typo it is. Order and repeats do not matter. In the format strings, "{{" and
    // "}}" print one brace each, and the join closes and reopens them, giving "{count},
    // {required}".
    for (const std::string& field : found)
        if (std::find(declared.begin(), declared.end(), field) == declared.end())
            return declared.empty() ? fmt::format("holds no values, but names {{{}}}", field)
                                    : fmt::format("names {{{}}}, which is none of its values ({{{}}})", field,
                                                  fmt::join(declared, "}, {"));
    for (const std::string& field : declared)
        if (std::find(found.begin(), found.end(), field) == found.end())
            return fmt::format("lacks {{{}}}", field);
    return {};
}

std::map<Language, Texts>& Tables() {
    static std::map<Language, Texts> tables;
    return tables;
}

// Counts the loads of the tables: a key's remembered text is good until the
// next one (the tables are only ever replaced whole).
uint64_t& TablesLoaded() {
    static uint64_t loads = 0;
    return loads;
}

// Flattens one file into `out`, "group.key" for nested tables.
void ReadTable(const toml::table& table, const std::string& prefix, Texts& out, std::vector<std::string>& errors) {
    for (auto&& [key, node] : table) {
        std::string name = prefix + std::string(key.str());
        if (const toml::table* group = node.as_table()) {
            // The key "reroll" in the table "shop" is read with the prefix "shop." and becomes
            // "shop.reroll".
            ReadTable(*group, name + ".", out, errors);
        } else if (const toml::value<std::string>* text = node.as_string()) {
            auto named = NamedKeys().find(name);
            if (named == NamedKeys().end()) {
                errors.push_back(ContentErrorAt(key, fmt::format("no code shows the text '{}'", name)).message);
                continue;
            }
            // A faulty text is not stored, so unless another folder supplies a good one,
            // LoadLanguage also reports its key as having no text.
            if (std::string fault = FieldFault(text->get(), named->second); !fault.empty()) {
                errors.push_back(ContentErrorAt(node, fmt::format("the text '{}' {}", name, fault)).message);
                continue;
            }
            out[name] = text->get();
        } else {
            errors.push_back(
                ContentErrorAt(node, fmt::format("'{}' must be a string (found {})", name, TomlTypeName(node.type())))
                    .message);
        }
    }
}

// One language's table from every content folder, a later folder's text
// replacing an earlier one key by key; every key code names must be there.
Texts LoadLanguage(Language language, std::vector<std::string>& errors) {
    Texts texts;
    const std::filesystem::path relative = Languages::Folder(language) + std::string(StringTable::FILE_NAME);
    std::filesystem::path lastFile;
    for (const std::string& root : Content::Roots()) {
        std::filesystem::path file = std::filesystem::path(root) / relative;
        std::error_code error;
        // A folder without this file is normal and skipped. The error_code overload keeps a file
        // system failure from throwing.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        auto parsed = ParseContentFile(file);
        if (auto* fault = std::get_if<ContentError>(&parsed)) {
            errors.push_back(fault->message);
            // Stops before the check for missing keys, so one syntax error does not bring a
            // further error for each key the file would have held.
            return texts;
        }
        ReadTable(std::get<toml::table>(parsed), "", texts, errors);
        lastFile = file;
    }
    // A missing key belongs to no single file, so it is reported against the last one read, or
    // against the relative path when no folder had one.
    if (lastFile.empty()) lastFile = relative;
    for (const auto& [key, fields] : NamedKeys())
        if (!texts.contains(key))
            errors.push_back(ContentErrorIn(lastFile, fmt::format("no text for '{}'", key)).message);
    return texts;
}

class StringTableModule : public EngineModule {
public:
    const char* Name() const override { return "strings"; }
    void LoadContent(std::vector<std::string>& errors) override {
        std::map<Language, Texts> tables;
        for (Language language : Languages::ALL) tables[language] = LoadLanguage(language, errors);
        // Replacing the map frees the old strings, so a reference got from TextKey::Get must not
        // be kept across a load. The counter below makes each key drop its remembered pointer.
        Tables() = std::move(tables);
        ++TablesLoaded();
    }
};
REGISTER_ENGINE_MODULE(StringTableModule);
}  // namespace

void StringTable::Read(const toml::table& file, Texts& texts, std::vector<std::string>& errors) {
    ReadTable(file, "", texts, errors);
}

bool StringTable::Named(const std::string& key) { return NamedKeys().contains(key); }

TextKey::TextKey(std::string_view key, std::initializer_list<std::string_view> fields) : key(key) {
    // The lookup creates the entry even for a key without fields, which is what makes the key
    // known. Two TextKeys with the same key share the entry, and their fields add up.
    std::vector<std::string>& named = NamedKeys()[this->key];
    for (std::string_view field : fields) named.emplace_back(field);
}

// Copies the text piece by piece: "{count} of {required}" with count 2 and required 5 gives "2 of
// 5". Inserted values are not scanned again, so braces inside a value are shown as they are. A
// field without a value stays in the text, braces included.
std::string TextKey::Format(std::initializer_list<TextField> values) const {
    const std::string& text = Get();
    std::string out;
    out.reserve(text.size() + 16);
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        const std::string_view name = std::string_view(text).substr(open + 1, close - open - 1);
        const TextField* value = std::find_if(values.begin(), values.end(), [name](auto& v) { return v.name == name; });
        if (value != values.end())
            out += value->value;
        else
            out.append(text, open, close + 1 - open);
        at = close + 1;
    }
    // Adds what follows the last complete field, which is the whole text when it has none.
    out.append(text, std::min(at, text.size()));
    return out;
}

const std::string& TextKey::Get() const { return Get(Languages::Current()); }

const std::string& TextKey::Get(Language language) const {
    // Looked up once per language and load: some texts are asked for every frame.
    Remembered& known = remembered[size_t(language)];
    // The null test matters before the first load, when both counters are still 0 and would match.
    if (known.text && known.load == TablesLoaded()) return *known.text;
    known.load = TablesLoaded();
    auto table = Tables().find(language);
    auto found = table == Tables().end() ? Texts::const_iterator{} : table->second.find(key);
    // The fallback to the key is remembered too, until the next load. The first test keeps the
    // default-constructed iterator from being compared.
    known.text = table == Tables().end() || found == table->second.end() ? &key : &found->second;
    return *known.text;
}
