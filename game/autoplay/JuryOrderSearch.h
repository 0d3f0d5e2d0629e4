#pragma once
// The best seating of a jury for one trial: the order, left to right, that
// counts the most tokens of the wanted kind under the pure rules (more cash
// from GainCash jurors breaks ties). Each set of juror types is searched
// once and remembered, since a shop weighs many benches that share sets.
#include <map>
#include <string>
#include <vector>
#include "game/autoplay/SeatingTally.h"
#include "game/jury/JurorData.h"

class JuryOrderSearch {
public:
    using Jury = std::vector<const JurorData*>;

    struct Outcome {
        int votes = 0;  // tokens of the counted kind after the voting pass
        int cash = 0;   // cash the jury earns while voting
        bool operator==(const Outcome&) const = default;
        // More votes first, then more cash.
        bool BetterThan(const Outcome& other) const;
    };

    struct Seating {
        Jury order;
        Outcome outcome;
    };

    // Up to this size every order is tried; larger juries climb from several
    // starting orders by moving runs of neighbours and swapping pairs.
    static constexpr size_t EXHAUSTIVE_LIMIT = 6;
    static constexpr size_t CLIMB_STARTS = 4;

    // The tally of the jury seated exactly as given.
    static Outcome Evaluate(const Jury& jury, Disposition counted);
    // The best seating of these jurors; the given order itself whenever no
    // other order beats it, so a bench that is good enough is left alone.
    Seating Best(const Jury& jury, Disposition counted);
    // The outcome of the best seating, without settling on an order.
    Outcome BestOutcome(const Jury& jury, Disposition counted);

private:
    const Seating& Search(const Jury& jury, Disposition counted);
    static Outcome Evaluate(SeatingTally& tally, const Jury& jury, Disposition counted);
    static Seating TryEveryOrder(SeatingTally& tally, Jury sorted, Disposition counted);
    static Seating ClimbFromSeveralStarts(SeatingTally& tally, const Jury& sorted, Disposition counted);
    static Seating Climb(SeatingTally& tally, Jury start, Disposition counted);

    std::map<std::string, Seating> cache;
};
