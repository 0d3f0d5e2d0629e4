#include "engine/assets/StringTable.h"
#include <filesystem>
#include <map>
#include <set>
#include <fmt/format.h>
#include "engine/app/EngineModule.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Languages.h"
#include "engine/assets/StringTableFile.h"

namespace {
using StringTable::Texts;

std::set<std::string>& NamedKeys() {
    static std::set<std::string> keys;
    return keys;
}

std::map<Language, Texts>& Tables() {
    static std::map<Language, Texts> tables;
    return tables;
}

// Flattens one file into `out`, "group.key" for nested tables.
void ReadTable(const toml::table& table, const std::string& prefix, Texts& out, std::vector<std::string>& errors) {
    for (auto&& [key, node] : table) {
        std::string name = prefix + std::string(key.str());
        if (const toml::table* group = node.as_table()) {
            ReadTable(*group, name + ".", out, errors);
        } else if (const toml::value<std::string>* text = node.as_string()) {
            if (!NamedKeys().contains(name)) {
                errors.push_back(ContentErrorAt(key, fmt::format("no code shows the text '{}'", name)).message);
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
        if (!std::filesystem::is_regular_file(file, error)) continue;
        auto parsed = ParseContentFile(file);
        if (auto* fault = std::get_if<ContentError>(&parsed)) {
            errors.push_back(fault->message);
            return texts;
        }
        ReadTable(std::get<toml::table>(parsed), "", texts, errors);
        lastFile = file;
    }
    if (lastFile.empty()) lastFile = relative;
    for (const std::string& key : NamedKeys())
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
        Tables() = std::move(tables);
    }
};
REGISTER_ENGINE_MODULE(StringTableModule);
}  // namespace

void StringTable::Read(const toml::table& file, Texts& texts, std::vector<std::string>& errors) {
    ReadTable(file, "", texts, errors);
}

bool StringTable::Named(const std::string& key) { return NamedKeys().contains(key); }

TextKey::TextKey(std::string_view key) : key(key) { NamedKeys().insert(this->key); }

const std::string& TextKey::Get() const { return Get(Languages::Current()); }

const std::string& TextKey::Get(Language language) const {
    auto table = Tables().find(language);
    if (table == Tables().end()) return key;
    auto found = table->second.find(key);
    return found == table->second.end() ? key : found->second;
}
