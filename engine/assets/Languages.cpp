/*
 * Keeps the current language and the translations, which are keyed by the Chinese text itself.
 * LanguageModule fills the tables from each content root's overlay files; code that builds content
 * reports its texts through NoteShown, and CheckContent compares the two. Localize looks a text up
 * and falls back to the Chinese. Set raises an event that LanguageListener turns into a refresh
 * call. All of it shares one State, reached through S().
 */
#include "engine/assets/Languages.h"
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fmt/format.h>
#include "engine/base/EngineModule.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace {
// The place is where the [[text]] entry stands in its overlay file, for messages about it.
struct Translation {
    std::string text, place;
};
using Table = std::map<std::string, Translation, std::less<>>;

struct State {
    Language current = Languages::DEFAULT;
    Event<Language> changed;
    std::map<Language, Table> overlays;
    std::map<std::string, std::string, std::less<>> shown;  // text -> first place
};

// Built on first use, so code that runs during static initialisation can call in here whatever the
// order of source files.
State& S() {
    static State state;
    return state;
}

// The language part of a locale name: "en" of "en_GB.UTF-8@euro", lower case.
std::string LanguagePart(std::string_view locale) {
    std::string part;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        part += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return part;
}

// Tests only the start of the language part: "zh_TW.UTF-8" is Chinese, "eng" counts as English,
// and "fr_FR" gives nothing.
std::optional<Language> Known(std::string_view locale) {
    std::string part = LanguagePart(locale);
    if (part.starts_with("zh")) return Language::Chinese;
    if (part.starts_with("en")) return Language::English;
    return std::nullopt;
}

bool IsCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string PlaceOf(const toml::node& node) {
    const toml::source_region& where = node.source();
    return fmt::format("{}:{}:{}", where.path ? *where.path : std::string("<content>"), where.begin.line,
                       where.begin.column);
}

// An unset variable and an empty one look the same to callers.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A bad entry is reported and skipped, so one pass finds every fault in the file and still keeps
// its good entries.
void ReadOverlay(const std::filesystem::path& file, Language language, Table& out, std::vector<std::string>& errors) {
    auto parsed = ParseContentFile(file);
    if (auto* fault = std::get_if<ContentError>(&parsed)) {
        errors.push_back(fault->message);
        return;
    }
    const toml::table& root = std::get<toml::table>(parsed);
    const std::string code(Languages::Code(language));
    for (auto&& [key, node] : root) {
        if (key.str() != "text") {
            errors.push_back(
                ContentErrorAt(key, fmt::format("unknown table '{}' (expected [[text]])", key.str())).message);
            continue;
        }
        const toml::array* entries = node.as_array();
        if (!entries) {
            errors.push_back(ContentErrorAt(node, "'text' must be an array of tables ([[text]])").message);
            continue;
        }
        for (const toml::node& entry : *entries) {
            const toml::table* pair = entry.as_table();
            const auto* chinese = pair ? pair->get_as<std::string>("zh") : nullptr;
            const auto* translated = pair ? pair->get_as<std::string>(code) : nullptr;
            // Size 2 refuses extra keys: zh, en and a third key is an error. When the entry is no
            // table, chinese is null and the test stops before pair is used.
            if (!chinese || !translated || pair->size() != 2) {
                errors.push_back(
                    ContentErrorAt(entry, fmt::format("each [[text]] needs exactly zh and {} strings", code)).message);
                continue;
            }
            // Assignment replaces an earlier entry, so the later root, or the later duplicate in
            // one file, wins.
            out[chinese->get()] = {translated->get(), PlaceOf(entry)};
        }
    }
}

// Loads every language's overlay and, once the content has been built,
// checks it against the texts content shows.
class LanguageModule : public EngineModule {
public:
    const char* Name() const override { return "languages"; }
    int Order() const override { return -200; }  // before any module notes a shown text
    void LoadContent(std::vector<std::string>& errors) override {
        // Both are emptied so that a second load in the same process keeps nothing from the first.
        S().shown.clear();
        S().overlays.clear();
        for (Language language : Languages::ALL) {
            if (language == Language::Chinese) continue;
            Table& table = S().overlays[language];
            // Reads the file in every root, not just the winning one, so an overlay that
            // translates a few texts adds to the built-in table instead of hiding it.
            for (const std::string& root : Content::Roots()) {
                std::filesystem::path file =
                    std::filesystem::path(root) / Languages::Folder(language) / Languages::TEXTS_FILE;
                std::error_code error;
                if (std::filesystem::is_regular_file(file, error)) ReadOverlay(file, language, table, errors);
            }
        }
    }
    // A text without a translation is shown in Chinese: a mod that brings
    // no English still plays. The tests hold our own content to having all.
    void CheckContent(std::vector<std::string>&) override {
        for (Language language : Languages::ALL) {
            if (language == Language::Chinese) continue;
            for (const auto& [text, place] : S().shown)
                if (Languages::NeedsTranslation(text) && !Languages::Has(language, text))
                    Log::Warningf("{}: no {} text for \"{}\" in lang/{}/{} (shown in Chinese)", place,
                                  Languages::Code(language), text, Languages::Code(language), Languages::TEXTS_FILE);
        }
    }
};
REGISTER_ENGINE_MODULE(LanguageModule);
}  // namespace

namespace Languages {
std::string_view Code(Language language) { return language == Language::English ? "en" : "zh"; }

// Needs the exact code: "EN", "en_GB" and an empty string give nothing, unlike the looser match
// for locale names.
std::optional<Language> FromCode(std::string_view code) {
    for (Language language : ALL)
        if (Code(language) == code) return language;
    return std::nullopt;
}

// Chinese has no folder of its own, so the prefix is empty; English gives "lang/en/".
std::string Folder(Language language) {
    return language == Language::Chinese ? std::string() : fmt::format("lang/{}/", Code(language));
}

Environment Environment::OfProcess() { return {Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")}; }

Language FromEnvironment(const Environment& e) {
    // The first that isn't empty counts: LC_ALL, then LC_MESSAGES, then LANG.
    const std::string& locale = !e.lcAll.empty() ? e.lcAll : !e.lcMessages.empty() ? e.lcMessages : e.lang;
    // LANGUAGE is a list in order of preference: "fr:en" with LANG=de_DE.UTF-8 passes over fr and
    // gives English. With a C locale, or none set, the list is ignored and the default results.
    if (!e.language.empty() && !IsCLocale(locale)) {
        size_t start = 0;
        // The last entry sets start to size + 1, which ends the loop. A trailing colon only adds
        // an empty entry that matches nothing.
        while (start <= e.language.size()) {
            size_t end = e.language.find(':', start);
            if (end == std::string::npos) end = e.language.size();
            if (auto known = Known(std::string_view(e.language).substr(start, end - start))) return *known;
            start = end + 1;
        }
    }
    return Known(locale).value_or(DEFAULT);
}

Language Current() { return S().current; }

void Set(Language language) {
    const Language previous = S().current;
    if (language == previous) return;
    // Stored before the event is raised, so listeners that call Current or Localize get the new
    // language; the event carries the old one.
    S().current = language;
    S().changed.Raise(previous);
}

Event<Language>& Changed() { return S().changed; }

const std::string& Localize(const std::string& chinese) { return Localize(chinese, S().current); }

// Returns a reference, either to the argument or into the table. Don't keep the result of a call
// on a temporary string, nor any result across a content load, which clears the tables.
const std::string& Localize(const std::string& chinese, Language language) {
    if (language == Language::Chinese) return chinese;
    auto table = S().overlays.find(language);
    if (table == S().overlays.end()) return chinese;
    auto found = table->second.find(chinese);
    return found == table->second.end() ? chinese : found->second.text;
}

bool Has(Language language, std::string_view chinese) {
    if (language == Language::Chinese) return true;
    auto table = S().overlays.find(language);
    return table != S().overlays.end() && table->second.contains(chinese);
}

std::string TranslationPlace(Language language, std::string_view chinese) {
    auto table = S().overlays.find(language);
    if (table == S().overlays.end()) return {};
    auto found = table->second.find(chinese);
    return found == table->second.end() ? std::string() : found->second.place;
}

void NoteShown(const std::string& chinese, const std::string& place) {
    if (chinese.empty()) return;
    // Keeps the place already stored, so a text noted at several places is warned about once, at
    // the first.
    S().shown.try_emplace(chinese, place);
}

std::vector<ShownText> Shown() {
    std::vector<ShownText> out;
    for (const auto& [text, place] : S().shown) out.push_back({text, place});
    return out;
}

std::vector<ShownText> Overlay(Language language) {
    std::vector<ShownText> out;
    auto table = S().overlays.find(language);
    if (table == S().overlays.end()) return out;
    for (const auto& [chinese, translation] : table->second) out.push_back({chinese, translation.place});
    return out;
}

// Compares decoded characters, not bytes: "开始" starts at U+5F00 and needs a translation, while
// "Score 10" or a lone "…" (U+2026) doesn't.
bool NeedsTranslation(std::string_view text) {
    for (char32_t c : Utf8::Decode(text))
        if (c >= 0x2E80) return true;  // CJK radicals onwards: hanzi, kana, full-width punctuation
    return false;
}
}  // namespace Languages

void LanguageListener::Listen(std::function<void()> refresh) {
    // Drops an earlier registration first, so a listener has at most one and a change can't
    // refresh it twice.
    Stop();
    id = Languages::Changed().Add([refresh = std::move(refresh)](Language) { refresh(); });
}

void LanguageListener::Stop() {
    // An id of 0 means not listening, which makes a repeated Stop harmless.
    if (id != 0) Languages::Changed().Remove(id);
    id = 0;
}
