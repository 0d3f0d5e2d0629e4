/*
 * Loads deliberately broken courtroom content and checks that the loader reports it, with the
 * reason and the file, line and column in the same error. The broken files sit in an extra root
 * placed after the default ones: a fixture folder for malformed defendant records, and a temporary
 * folder, rewritten for each case, for broken story chains. The expected place is worked out from
 * the edited text itself, so the chain cases do not depend on where the built-in scene happens to
 * keep a story.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "support/TestGame.h"

namespace {
namespace fs = std::filesystem;

std::string ReadBuiltIn(const std::string& relative) {
    std::ifstream in(std::string(JURY_CONTENT_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "line:column:" of the quoted value in the first occurrence of `needle`
// (key = "value") in `text` at or after `from`.
std::string PlaceOf(const std::string& text, const std::string& needle, size_t from = 0) {
    // For "a = 1\nstory = "Story_4"" the needle starts at 6 and its opening quote is at 14. One
    // newline comes before it and the line starts at 6, so the result is "2:9:", both counted from
    // 1. A needle that is not found gives "?", which keeps a stale edit from matching a real
    // place.
    size_t at = text.find(needle, from);
    if (at == std::string::npos) return "?";
    at = text.find('"', at);
    size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    int line = int(std::count(text.begin(), text.begin() + long(at), '\n')) + 1;
    return std::to_string(line) + ":" + std::to_string(at - lineStart + 1) + ":";
}

// Changes the first occurrence and nothing after it. Text without a match comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
}  // namespace

class DefendantTest : public TestGame {
protected:
    // The test that uses the fixture folder never creates this directory; remove_all accepts a
    // path that does not exist.
    void TearDown() override {
        fs::remove_all(Dir());
        TestGame::TearDown();
    }
    // The process id keeps test processes running side by side out of each other's files.
    static fs::path Dir() { return fs::temp_directory_path() / ("jurybox_chain_" + std::to_string(::getpid())); }
    static void Write(const std::string& relative, const std::string& text) {
        fs::path file = Dir() / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file) << text;
    }
    static std::vector<std::string> Load() {
        auto roots = Content::DefaultRoots();
        // The root goes last because the cases count on its files being taken in place of the
        // built-in ones with the same relative path.
        roots.push_back(Dir().string());
        std::vector<std::string> errors;
        Engine::LoadContent(roots, errors);
        return errors;
    }
};

TEST_F(DefendantTest, ABadDefendantIsAContentErrorWithItsPlace) {
    auto roots = Content::DefaultRoots();
    roots.push_back(JURY_FIXTURES_DIR "/flow_bad");
    std::vector<std::string> errors;
    EXPECT_FALSE(Engine::LoadContent(roots, errors));
    // Place and reason must be in one error. All six faults are expected from a single load, so
    // the loader has to go on after the first.
    auto has = [&](const std::string& tail) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find("Main.toml:12:") != std::string::npos && e.find(tail) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("GameFlowManager.defendants: expected 5 vote requirements, one per round, not 4"))
        << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(has("a defendant has no field \"mood\""));
    EXPECT_TRUE(has("a defendant needs \"story\""));
    EXPECT_TRUE(has("unknown value \"Twice\" (one of: None, Assassinate, ForceJuror)"));
    EXPECT_TRUE(has("a round index is from 0 to 4, not 5"));
    EXPECT_TRUE(has("no juror type \"ghost\""));
}

// A broken story chain stops start-up at the defendant's `story`: a scene
// that does not exist, one the build does not list, one that is no story, a
// final story before the last defendant, and a last story that is not final.
TEST_F(DefendantTest, ABrokenStoryChainIsRefusedAtTheStory) {
    const std::string main = ReadBuiltIn("scenes/Main.toml");
    const std::string build = ReadBuiltIn("scenes/build.toml");
    const std::string story3 = ReadBuiltIn("scenes/Story_3.toml");
    struct Case {
        const char* what;
        std::string mainFrom, mainTo;  // an edit of the courtroom
        std::string buildText, story3Text;
        std::string needle;  // where in the edited courtroom the error points
        const char* reason;
        bool lastRecord = false;  // the needle is in the last defendant's record
    };
    const Case cases[] = {
        {"missing", "story = \"Story_4\"", "story = \"Story_9\"", "", "", "story = \"Story_9\"",
         "no story scene \"Story_9\": scenes/Story_9.toml is missing"},
        {"not a story", "story = \"Story_4\"", "story = \"Showcase\"", "", "", "story = \"Showcase\"",
         "scene \"Showcase\" is not a story"},
        {"not built", "", "", Replaced(build, "\"Story_3\", ", ""), "", "story = \"Story_3\"",
         "story \"Story_3\" is not in scenes/build.toml"},
        {"final too early", "", "", "", Replaced(story3, "final = false", "final = true"), "story = \"Story_3\"",
         "story \"Story_3\" is final, but 2 more defendant(s) follow"},
        {"never ends", "story = \"Story_5\"", "story = \"Story_4\"", "", "", "story = \"Story_4\"",
         "the last defendant's story \"Story_4\" is not final", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files left by the previous case would otherwise break this one too and give errors for
        // the wrong reason.
        fs::remove_all(Dir());
        std::string edited = c.mainFrom.empty() ? main : Replaced(main, c.mainFrom, c.mainTo);
        // When the courtroom is not edited it is not written either, and the place is looked up in
        // the built-in text.
        if (!c.mainFrom.empty()) Write("scenes/Main.toml", edited);
        if (!c.buildText.empty()) Write("scenes/build.toml", c.buildText);
        if (!c.story3Text.empty()) Write("scenes/Story_3.toml", c.story3Text);
        // The "never ends" edit leaves two records with Story_4. Starting at the last record's
        // header makes PlaceOf skip the earlier one, which is valid.
        size_t from = c.lastRecord ? edited.rfind("[[object.component.defendants]]") : 0;
        std::string place = "Main.toml:" + PlaceOf(edited, c.needle, from);
        std::vector<std::string> errors = Load();
        bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(place) != std::string::npos && e.find(c.reason) != std::string::npos;
        });
        EXPECT_TRUE(found) << place << " " << c.reason << "\n got: " << (errors.empty() ? "none" : errors.front());
    }
}
