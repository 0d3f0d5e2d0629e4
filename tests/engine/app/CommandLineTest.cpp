// Bad command lines end the run before it starts: exit code 2 and one short
// line naming the option, what was given and what it takes.
#include "engine/app/CommandLine.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include "engine/base/AppRegistry.h"
#include "engine/base/PrintableLine.h"

namespace {
// An empty exitCode means the run may go on; a value means it ends with that code.
struct Parsed {
    std::optional<int> exitCode;
    std::string error;  // all of standard error
    EngineConfig config;
};

Parsed Parse(std::vector<std::string> args) {
    // The program's name has to be in place before any pointer is taken, since growing the vector
    // can move the strings. The arguments are taken by value so that argv can point into buffers
    // that belong to this call.
    args.insert(args.begin(), "game");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed out;
    testing::internal::CaptureStderr();
    out.exitCode = ParseCommandLine(int(argv.size()), argv.data(), out.config);
    // The capture ends before the modules are registered, so error holds only what the parser
    // wrote.
    out.error = testing::internal::GetCapturedStderr();
    AppRegistry::RegisterModules();
    return out;
}
}  // namespace

TEST(CommandLineTest, BadValuesAreRefusedWithOneShortLine) {
    struct Case {
        std::vector<std::string> args;
        std::string line;  // the start of the one line on standard error
    };
    // The values cover what a plain number conversion might let through: nan, inf, a negative, and
    // 1e400, which is too large for a double. The 5000-letter value must come back cut to
    // MAX_QUOTE letters and an ellipsis.
    const Case cases[] = {
        {{"--max-seconds", "nan"}, "--max-seconds \"nan\": expected a finite number of seconds, 0 or more"},
        {{"--max-seconds", "inf"}, "--max-seconds \"inf\": expected a finite number"},
        {{"--max-seconds", "-1"}, "--max-seconds \"-1\": expected a finite number"},
        {{"--max-seconds", "1e400"}, "--max-seconds \"1e400\": expected a finite number"},
        {{"--screenshot", "nan:x.png"}, "--screenshot \"nan:x.png\": expected T:FILE.png"},
        {{"--screenshot", "-2:x.png"}, "--screenshot \"-2:x.png\": expected T:FILE.png"},
        {{"--until", "nosuchevent"}, "--until \"nosuchevent\": no trace event of that kind (one of: "},
        {{"--until", ""}, "--until \"\": no trace event of that kind"},
        {{"--seed", "-1"}, "--seed \"-1\": expected a whole number, 0 or more"},
        {{"--seed", ""}, "--seed \"\": expected a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed \"99999999999999999999999\": expected a whole number"},
        {{"--scene", ""}, "--scene \"\": expected a scene name or build index"},
        {{"--window", "12"}, "--window \"12\": expected WxH"},
        {{"--until", std::string(5000, 'k')}, "--until \"" + std::string(MAX_QUOTE, 'k') + "…\": no trace event"},
        {{"--nonsense"}, "The following argument was not expected: --nonsense (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Parsed p = Parse(c.args);
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_EQ(p.error.rfind(c.line, 0), 0u) << p.error;
        // Exactly one line break, so neither a second message nor usage text may follow.
        EXPECT_EQ(std::count(p.error.begin(), p.error.end(), '\n'), 1) << p.error;
        // size() counts bytes and a UTF-8 character can take four of them, so the bound is four
        // times MAX_LINE.
        EXPECT_LE(p.error.size(), MAX_LINE * 4) << p.error;
    }
}

TEST(CommandLineTest, GoodValuesAreTaken) {
    Parsed p = Parse({"--max-seconds", "2.5", "--seed", "0", "--until", "scene", "--screenshot", "0:a.png"});
    EXPECT_EQ(p.exitCode, std::nullopt) << p.error;
    EXPECT_EQ(p.config.maxSeconds, 2.5);
    // Seed 0 is a valid choice, so the flag is what has to show that a seed was given.
    EXPECT_TRUE(p.config.seedGiven);
    EXPECT_EQ(p.config.until, "scene");
    ASSERT_EQ(p.config.screenshots.size(), 1u);
    EXPECT_EQ(p.config.screenshots[0].file, "a.png");
}

// Every kind of event the sources write is one --until accepts.
TEST(CommandLineTest, UntilAcceptsEveryTraceEventTheSourcesWrite) {
    // Two steps up from the fixtures folder is the root that holds engine and game. A trailing
    // slash in the macro would use up one of the steps.
    const std::filesystem::path root = std::filesystem::path(JURY_FIXTURES_DIR).parent_path().parent_path();
    // The re delimiter is needed because the pattern itself contains )", which would end a plain
    // raw string. Only kinds written as lowercase literals are found.
    const std::regex written(R"re(TraceEvent\("([a-z]+)"\))re");
    std::set<std::string> kinds;
    for (const char* folder : {"engine", "game"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterators point into this string, so it must be a named variable that
            // outlives the loop.
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), written), end; it != end; ++it)
                kinds.insert((*it)[1]);
        }
    // Without this floor, a wrong folder or pattern would leave the set empty and the loop below
    // would pass with nothing checked.
    ASSERT_GE(kinds.size(), 5u);
    for (const std::string& kind : kinds) {
        Parsed p = Parse({"--until", kind});
        EXPECT_EQ(p.exitCode, std::nullopt) << kind << ": " << p.error;
    }
}
