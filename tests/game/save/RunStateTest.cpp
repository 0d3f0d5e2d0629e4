// A save reads back as written, and a damaged or stale one is refused with
// its place and reason, never half taken.
#include <gtest/gtest.h>
#include "game/save/RunState.h"

namespace {
// Counts, not highest values: with 4 defendants the valid indexes are 0 to 3, and with 5 rounds 0
// to 4. The expected errors below repeat these numbers, so the two change together.
RunLimits Limits() {
    RunLimits limits;
    limits.defendants = 4;
    limits.rounds = 5;
    limits.benchCapacity = 3;
    limits.knownJuror = [](const std::string& id) { return id == "nun" || id == "chef"; };
    return limits;
}

TEST(RunStateTest, WhatTheGameWritesReadsBackTheSame) {
    // Defendant 3, round 4 and three jurors are the most that Limits allows, so the upper bounds
    // must be accepted, and so must the same juror twice.
    RunState atRound;
    atRound.defendant = 3;
    atRound.round = 4;
    atRound.lastTrialWon = true;
    atRound.roundsWon = {true, false, true};
    atRound.cash = 12;
    atRound.bench = {"nun", "chef", "nun"};
    // The largest 64-bit value must survive. TOML integers are signed, which cannot hold it, and
    // the save text below has these numbers as quoted strings.
    atRound.random = {1, 0xffffffffffffffffull, 3, 0};
    atRound.soundVariations = {{"whoosh", 2}, {"paper_short", 1}};
    atRound.docket = Docket::Appeal(3);
    RunState atStory;
    atStory.defendant = 1;
    atStory.random = {0, 0, 0, 9};
    for (const RunState& state : {atRound, atStory}) {
        RunState read;
        std::string error;
        ASSERT_TRUE(RunStateCodec::Parse(RunStateCodec::Format(state), "run.toml", Limits(), read, error)) << error;
        EXPECT_EQ(read, state);
    }
}

TEST(RunStateTest, DamagedAndStaleSavesAreRefusedWithTheirPlace) {
    const std::string good =
        "version = 1\ndefendant = 1\nround = 2\nlast_trial_won = false\ncash = 3\nbench = [\"nun\"]\n"
        "random = [\"1\", \"2\", \"3\", \"4\"]\n";
    // Swaps the line of one key and leaves the rest in place, so the line numbers hold. The text
    // must end with a newline: without one, find returns npos, end + 1 wraps to 0 and the loop
    // never ends.
    const auto with = [&](const std::string& key, const std::string& line) {
        std::string text;
        for (size_t start = 0; start < good.size();) {
            const size_t end = good.find('\n', start);
            const std::string current = good.substr(start, end - start);
            // Asking for " =" right after the key keeps a longer key that begins the same from
            // matching.
            text += (current.rfind(key + " =", 0) == 0 ? line : current) + "\n";
            start = end + 1;
        }
        return text;
    };
    // Bounds are tried one step outside: defendant 4 of 0 to 3, round 5 of 0 to 4, four jurors for
    // three seats. An unknown juror is placed at its own name, column 10, but an overfull bench at
    // the list, column 9.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "run.toml: version is missing"},
        {"version = [", "run.toml:1:12: "},
        {with("version", "version = 2"), "run.toml:1:11: version must be a whole number from 1 to 1"},
        {with("defendant", "defendant = 4"), "run.toml:2:13: defendant must be a whole number from 0 to 3"},
        {with("round", "round = 5"), "run.toml:3:9: round must be a whole number from 0 to 4"},
        {with("cash", "cash = -1"), "run.toml:5:8: cash must be"},
        {with("last_trial_won", "last_trial_won = 1"), "run.toml:4:18: last_trial_won must be true or false"},
        {with("bench", "bench = [\"ghost\"]"), "run.toml:6:10: no juror type \"ghost\" in this game"},
        {with("bench", "bench = [\"nun\", \"nun\", \"nun\", \"nun\"]"), "run.toml:6:9: bench holds more than 3 jurors"},
        {with("bench", "bench = [1]"), "run.toml:6:9: bench must be a list of strings"},
        {with("random", "random = [\"1\", \"2\"]"), "run.toml:7:10: random must hold four"},
        {with("random", "random = [\"0\", \"0\", \"0\", \"0\"]"), "run.toml:7:10: random must hold four"},
        {with("random", "random = [\"x\", \"2\", \"3\", \"4\"]"), "run.toml:7:11: random must hold four"},
        {good + "rounds_won = [1]\n", "run.toml:8:14: rounds_won must be a list"},
        {good + "rounds_won = [true, true, true, true, true]\n", "run.toml:8:14: rounds_won must be a list"},
        {good + "sound_variations = { whoosh = 0 }\n", "run.toml:8:31: a sound variation is a whole number"},
        // A daily case is never saved; an appeal docket has its number.
        {good + "docket = \"daily\"\n", "run.toml:8:10: docket must be \"appeal:N\""},
        {good + "docket = \"appeal:0\"\n", "run.toml:8:10: docket must be \"appeal:N\""},
        {good + "docket = 2\n", "run.toml:8:10: docket must be \"appeal:N\""},
    };
    for (const auto& c : cases) {
        RunState read;
        // No save text here holds 77, so any cash written before the refusal would show in the
        // check below.
        read.cash = 77;
        std::string error;
        EXPECT_FALSE(RunStateCodec::Parse(c.text, "run.toml", Limits(), read, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(read.cash, 77) << "a refused save leaves nothing half read";
    }
    RunLimits noDefendants = Limits();
    // With no defendants even index 0 is out of range, so a save that names defendant 1 must be
    // refused.
    noDefendants.defendants = 0;
    RunState read;
    std::string error;
    EXPECT_FALSE(RunStateCodec::Parse(good, "run.toml", noDefendants, read, error));
}
}  // namespace
