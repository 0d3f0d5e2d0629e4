/*
 * Feeds the line breaker its list of unbreakable words at content load. The registered module
 * calls LoadAll, which finds and parses the file, lets Read check its table, and passes the result
 * to LineBreaker. Faults are gathered in the caller's list rather than stopping the load, so the
 * valid words still take effect.
 */
#include "engine/text/LineWords.h"
#include <fmt/format.h>
#include "engine/base/EngineModule.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/text/LineBreaker.h"
#include "engine/base/Utf8.h"

namespace {
constexpr std::string_view WORDS_KEY = "words";
}  // namespace

void LineWords::Read(const toml::table& table, std::vector<std::u32string>& out, std::vector<std::string>& errors) {
    for (auto&& [key, node] : table)
        if (key.str() != WORDS_KEY)
            errors.push_back(ContentErrorAt(key, fmt::format("unknown key '{}'", key.str())).message);
    const toml::node* list = table.get(WORDS_KEY);
    if (!list) return;
    const toml::array* words = list->as_array();
    if (!words) {
        errors.push_back(ContentErrorAt(*list, "'words' must be an array of strings").message);
        return;
    }
    for (const toml::node& item : *words) {
        const toml::value<std::string>* word = item.as_string();
        std::u32string codes = word ? Utf8::Decode(word->get()) : std::u32string();
        // A non-string item decodes to nothing and fails here as well. Length is counted in code
        // points, not bytes: "陪审员" is 3, though 9 bytes in UTF-8. A single character has no inner
        // boundary to protect.
        if (codes.size() < 2 || codes.find(U' ') != std::u32string::npos) {
            errors.push_back(
                ContentErrorAt(item, "a word is a string of two or more characters without spaces").message);
            continue;
        }
        out.push_back(std::move(codes));
    }
}

namespace {
class LineWordsModule : public EngineModule {
public:
    const char* Name() const override { return "line words"; }
    void LoadContent(std::vector<std::string>& errors) override { LineWords::LoadAll(errors); }
};
REGISTER_ENGINE_MODULE(LineWordsModule);
}  // namespace

void LineWords::LoadAll(std::vector<std::string>& errors) {
    std::vector<std::u32string> words;
    if (auto path = Content::Resolve(FILE_NAME)) {
        auto parsed = ParseContentFile(*path);
        if (auto* fault = std::get_if<ContentError>(&parsed))
            errors.push_back(fault->message);
        else
            Read(std::get<toml::table>(parsed), words, errors);
    }
    // Runs even when the file is absent or unparsable, so an empty list then replaces the words of
    // an earlier load.
    LineBreaker::SetWords(std::move(words));
}
