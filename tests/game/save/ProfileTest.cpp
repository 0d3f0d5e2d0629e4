// The profile reads back as written, and a damaged one is set aside, never
// overwritten, with a new one started.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "game/save/Profile.h"

namespace fs = std::filesystem;

namespace {
TEST(ProfileTest, WhatTheGameWritesReadsBackAndDamageIsRefusedWithItsPlace) {
    // Won and lost, and the two numbers of each juror, differ from one another, so fields swapped
    // between Format and Parse would show. The 0 inside bestRounds checks that a case without a
    // result keeps its slot.
    ProfileData p;
    p.runsStarted = 3;
    p.defendantsWon = 5;
    p.defendantsLost = 2;
    p.bestRounds = {5, 3, 0, 4};
    p.jurors = {{"nun", {4, 2}}, {"chef", {1, 0}}};
    p.storiesSeen = {"Story_2", "Story_1"};
    p.appealOpen = true;
    p.appealsWon = 2;
    p.appealFurthestDocket = 3;
    p.appealFurthestDefendant = 1;
    p.daily = {{"2027-01-02", true}, {"2027-01-03", false}};
    ProfileData read;
    std::string error;
    ASSERT_TRUE(ProfileCodec::Parse(ProfileCodec::Format(p), "profile.toml", read, error)) << error;
    EXPECT_EQ(read, p);

    // Places are line:column, both counted from 1, and point at the value. In "runs_started = -2"
    // the key and " = " take 15 characters, so the value is at column 16. A wrong list element is
    // named by its own column: the "x" in best_rounds is at 19, while the list opens at 15.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "profile.toml: version must be 1"},
        {"version = 1\nruns_started = -2\n", "profile.toml:2:16: runs_started must be a whole number, 0 or more"},
        {"version = 1\nbest_rounds = 3\n", "profile.toml:2:15: best_rounds must be a list"},
        {"version = 1\nbest_rounds = [1, \"x\"]\n", "profile.toml:2:19: best_rounds must be"},
        {"version = 1\njurors = 4\n", "profile.toml:2:10: jurors must be a table"},
        {"version = 1\n[jurors.nun]\nbought = 1.5\n", "profile.toml:3:10: bought must be"},
        {"version = 1\n[jurors]\nnun = 2\n", "profile.toml:3:7: a juror entry must be a table"},
        {"version = [", "profile.toml:1:12: "},
        {"version = 1\nstories_seen = \"Story_1\"\n", "profile.toml:2:16: stories_seen must be a list of scene names"},
        {"version = 1\nstories_seen = [\"Story_1\", 2]\n", "profile.toml:2:28: stories_seen must be a list"},
        {"version = 1\nappeal_open = 1\n", "profile.toml:2:15: appeal_open must be true or false"},
        {"version = 1\nappeal_furthest = [1]\n", "profile.toml:2:19: appeal_furthest must be [docket, defendant]"},
        {"version = 1\nappeal_furthest = [1, -1]\n", "profile.toml:2:23: appeal_furthest must be"},
        {"version = 1\n[daily]\n\"2027-02-30\" = \"won\"\n", "profile.toml:3:16: a daily result is"},
        {"version = 1\n[daily]\n\"2027-02-03\" = \"draw\"\n", "profile.toml:3:16: a daily result is"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ProfileCodec::Parse(c.text, "profile.toml", read, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Entries may stop early, as the unclosed list does, leaving the rest of the message
        // open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(ProfileTest, ADamagedProfileIsKeptAsideAndANewOneStarted) {
    // The process id keeps test runs going on at the same time out of each other's folder, and
    // remove_all clears what an earlier process with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("jurybox_profile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "profile.toml") << "version = 1\nruns_started = \"many\"\n";
    Profile::Load(dir.string());
    EXPECT_EQ(Profile::Current(), ProfileData{});
    EXPECT_TRUE(fs::exists(dir / "profile.toml.bad"));
    Profile::RunStarted();
    Profile::JurorBought("nun");
    // The winning case at index 2 reaches 4 and the lost one only 1, so the best stays 4 and the
    // slots before it are filled with 0. The nun sits in both cases but ends at {1, 1}: bought
    // once, and credited for the won case alone.
    Profile::CaseEnded(2, true, 4, {"nun", "nun", "chef"});
    Profile::CaseEnded(2, false, 1, {"nun"});
    ASSERT_TRUE(Profile::Save());
    // Loading again makes the checks below read what Save wrote rather than what was still in
    // memory.
    Profile::Load(dir.string());
    const ProfileData& p = Profile::Current();
    EXPECT_EQ(p.runsStarted, 1);
    EXPECT_EQ(p.defendantsWon, 1);
    EXPECT_EQ(p.defendantsLost, 1);
    EXPECT_EQ(p.bestRounds, (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(p.jurors.at("nun"), (ProfileData::Juror{1, 1}));  // one case, however many seats
    EXPECT_EQ(p.jurors.at("chef"), (ProfileData::Juror{0, 1}));
    // The profile is shared by the whole process, so it is loaded without a directory before this
    // one is deleted.
    Profile::Load(std::nullopt);
    fs::remove_all(dir);
}
}  // namespace
