#pragma once
// What a saved run holds: enough to put the player back where they left,
// at a story scene or at a round's board, and to play on exactly as the run
// would have without stopping. The shop is closed at both points, and what
// the tutorial has shown follows from the defendant and the round.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "engine/base/Random.h"
#include "game/docket/Docket.h"

struct RunState {
    static constexpr int VERSION = 1;

    // The regular docket or an appeal one (a daily case is never saved).
    Docket docket;
    int defendant = 0;
    // The round whose board comes next; none: at the defendant's story.
    std::optional<int> round;
    bool lastTrialWon = false;  // pays the board's bonus
    std::vector<bool> roundsWon;  // the rounds before the last one, as the board marks them
    int cash = 0;
    std::vector<std::string> bench;  // juror type ids, left to right
    Random::State random{};
    // The variation each sound played last: a sound never repeats its last
    // variation, so this decides the next draws too.
    std::map<std::string, int> soundVariations;

    bool operator==(const RunState&) const = default;
};

// What the content of this build accepts; a save naming anything else is stale.
struct RunLimits {
    int defendants = 0;
    int rounds = 0;
    int benchCapacity = 0;
    std::function<bool(const std::string& id)> knownJuror;
};

namespace RunStateCodec {
std::string Format(const RunState& state);
// False with a one-line `error` naming the file (and line:column where the
// text itself is at fault) when the text is not a save this content can take.
bool Parse(const std::string& text, const std::string& fileName, const RunLimits& limits, RunState& out,
           std::string& error);
}  // namespace RunStateCodec
