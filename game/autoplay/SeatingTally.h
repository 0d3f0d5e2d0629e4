#pragma once
// The voting pass of the rules jury, tallied for the many orders a seating
// search tries. A juror decides from the jurors to its left and acts only on
// itself and on them, so the seats after the first k jurors have voted depend
// on those k alone: each order is worked out from the longest start it shares
// with the order tallied before it. A seat keeps only what the rules read of
// its tokens, the first one's outcome and how many there are (changing votes
// turns every token alike, and a further token goes at the end).
#include <array>
#include <cstddef>
#include <vector>
#include "game/jury/JurorData.h"
#include "game/jury/JuryLimits.h"

class SeatingTally {
public:
    struct Tally {
        int votes = 0;  // tokens held by jurors whose outcome is the counted one
        int cash = 0;   // cash the jury earns while voting
    };

    // The tally of the voting pass with the jurors seated in this order, left
    // to right; as the rules jury seats them, only the first BENCH_CAPACITY vote.
    Tally Of(const std::vector<const JurorData*>& order, Disposition counted);

    // A juror's seat as the voting rules read it.
    struct Seat {
        const JurorData* data = nullptr;
        Disposition disposition = Disposition::None;
        Disposition outcome = Disposition::None;  // the first token's; None without tokens
        int tokens = 0;

        const JurorData& Data() const { return *data; }
        Disposition VoteOutcome() const { return outcome; }
        int NumVotes() const { return tokens; }
    };

private:
    static constexpr size_t SEATS = size_t(JuryLimits::BENCH_CAPACITY);
    using Seats = std::array<Seat, SEATS>;

    // The seats and the cash earned once the first k jurors have voted.
    struct Stage {
        Seats seats{};
        int cash = 0;
    };

    void Vote(size_t index);
    static void Cast(Seat& seat, Disposition vote);
    static void Perform(Stage& stage, size_t index, AfterVoteAction action, Disposition vote);

    std::array<Stage, SEATS + 1> stages{};
    // The jurors of the last order tallied, and how many of its stages hold.
    std::array<const JurorData*, SEATS> seated{};
    size_t known = 0;
};
