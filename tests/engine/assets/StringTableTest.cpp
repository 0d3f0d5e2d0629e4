// The strings table: a mod replaces texts key by key, and a key missing on
// either side (named by code, or in a file) stops loading with its place.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "game/flow/FlowTexts.h"
#include "support/TestGame.h"

namespace {
namespace fs = std::filesystem;

struct Case {
    const char* name;
    const char* file;           // the overlay's strings.toml
    bool builtIn = true;        // false: the overlay is the only content root
    const char* error = "";     // a loading error that contains this; "" for none
    const char* gameOver = "";  // when loaded: the game-over text
};

class StringTableTest : public TestGame {
protected:
    void TearDown() override {
        fs::remove_all(Dir());
        LoadContent();
        TestGame::TearDown();
    }
    // Of this process alone: other test runs may share the machine.
    static fs::path Dir() { return fs::temp_directory_path() / ("jurybox_strings_" + std::to_string(::getpid())); }
};

TEST_F(StringTableTest, OverlaysReplaceTextsAndBadKeysStopLoading) {
    const Case cases[] = {
        {"replaced", "[verdict]\ngameOver = \"再来!\"\n", true, "", "再来!"},
        {"typo", "[verdict]\ngameOvr = \"x\"\n", true, "strings.toml:2:1: no code shows the text 'verdict.gameOvr'"},
        {"not a string", "verdict.gameOver = 3\n", true,
         "strings.toml:1:20: 'verdict.gameOver' must be a string (found integer)"},
        {"broken file", "[verdict\n", true, "strings.toml:1:"},
        {"missing key", "[verdict]\ngameOver = \"x\"\n", false, "strings.toml: no text for 'verdict.final'"},
        {"value missing", "[verdict]\ntally = \"{count} of {required}\"\n", true,
         "strings.toml:2:9: the text 'verdict.tally' lacks {counted}"},
        {"value unknown", "[verdict]\ntally = \"{count}{required}{word}\"\n", true,
         "strings.toml:2:9: the text 'verdict.tally' names {word}, which is none of its values ({count}, {required}, "
         "{counted})"},
        {"value in a plain text", "[verdict]\ngameOver = \"{count}\"\n", true,
         "strings.toml:2:12: the text 'verdict.gameOver' holds no values, but names {count}"},
    };
    // Read (and so remembered) before the overlay replaces it.
    EXPECT_NE(FlowTexts::GAME_OVER.Get(), "再来!");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Dir());
        fs::create_directories(Dir());
        std::ofstream(Dir() / "strings.toml") << c.file;
        std::vector<std::string> roots;
        if (c.builtIn) roots = Content::DefaultRoots();
        roots.push_back(Dir().string());
        std::vector<std::string> errors;
        Engine::LoadContent(roots, errors);
        if (*c.error) {
            bool found = std::ranges::any_of(errors, [&](const std::string& e) { return e.find(c.error) != e.npos; });
            EXPECT_TRUE(found) << (errors.empty() ? "no errors" : errors.front());
            continue;
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(FlowTexts::GAME_OVER.Get(), c.gameOver);
        EXPECT_EQ(FlowTexts::VERDICT_GUILTY.Get(), "有罪!");
    }
}

TEST_F(StringTableTest, AFormattedTextPutsEachValueWhereItsLanguageWantsIt) {
    LoadContent();
    static const TextKey TALLY{"verdict.tally", {"count", "required", "counted"}};
    auto tally = [] {
        return TALLY.Format({{"count", "0"}, {"required", "2"}, {"counted", FlowTexts::CountedWord(false)}});
    };
    EXPECT_EQ(tally(), " 有罪 0,共需2 有罪 ");  // as the Chinese tally has always read
    Languages::Set(Language::English);
    EXPECT_EQ(tally(), "0 of 2 guilty ");
}
}  // namespace
