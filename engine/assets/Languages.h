#pragma once
// The languages a player may read the game in. Chinese is the game's own:
// its texts are written in the content files themselves (strings.toml, the
// scenes, templates and the game's other records). Every other language is an overlay in
// lang/<code>/: strings.toml with the same keys as the Chinese one, and
// texts.toml, the content's texts keyed by their Chinese:
//
//   [[text]]
//   zh = "点击屏幕开始"
//   en = "Click to start"
//
// Keying by the Chinese keeps a translation with its text wherever content
// moves it, and a changed Chinese text shows up as a missing translation
// rather than a stale one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Event.h"

enum class Language { Chinese, English };

namespace Languages {
constexpr Language DEFAULT = Language::Chinese;
constexpr Language ALL[] = {Language::Chinese, Language::English};
constexpr std::string_view TEXTS_FILE = "texts.toml";

// "zh", "en": the codes of --lang, the settings file and lang/<code>/.
std::string_view Code(Language language);
std::optional<Language> FromCode(std::string_view code);
// "lang/en/" for English; empty for Chinese, whose files are the content's own.
std::string Folder(Language language);

// What the environment asks for, the way gettext reads it: LANGUAGE (a
// colon-separated list, the first zh* or en* entry wins) unless the locale
// is C or POSIX, then the first set of LC_ALL, LC_MESSAGES, LANG; zh* is
// Chinese, en* English, anything else Chinese.
struct Environment {
    std::string language, lcAll, lcMessages, lang;
    static Environment OfProcess();
};
Language FromEnvironment(const Environment& environment);

Language Current();
// Raises Changed() when the language is a different one.
void Set(Language language);
// Raised after a switch, with the language before it: listeners re-lay out
// what they show.
Event<Language>& Changed();

// A content text in the current language: the overlay's translation, or the
// Chinese itself (for Chinese, and for a text the overlay lacks).
const std::string& Localize(const std::string& chinese);
const std::string& Localize(const std::string& chinese, Language language);
// Whether the language's overlay has this text.
bool Has(Language language, std::string_view chinese);
// "file:line:column" of the text's translation in the overlay; empty when it has none.
std::string TranslationPlace(Language language, std::string_view chinese);

// Content records each text a player reads as it is read ("file:line:column"
// of its first place), so every language's overlay is checked for it.
void NoteShown(const std::string& chinese, const std::string& place);
struct ShownText {
    std::string text, place;
};
std::vector<ShownText> Shown();
// Translations of one language, with the place of each in its overlay.
std::vector<ShownText> Overlay(Language language);
// Whether a text needs a translation: only texts with CJK characters do
// (numbers, "$1", symbols read the same in every language).
bool NeedsTranslation(std::string_view text);
}  // namespace Languages

// Calls its function after every language switch while it lives: a component
// that composes a text in code keeps one as a member and lays the text out
// again. A copy listens to nothing until told to.
class LanguageListener {
public:
    LanguageListener() = default;
    LanguageListener(const LanguageListener&) {}
    LanguageListener& operator=(const LanguageListener&) { return *this; }
    ~LanguageListener() { Stop(); }
    void Listen(std::function<void()> refresh);
    void Stop();

private:
    int id = 0;
};
