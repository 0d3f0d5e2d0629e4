#pragma once
// The smart player's shopping. From what it sees in the shop it weighs every
// plan it can afford — sell a juror or two, buy any of the offer — by the
// best seating of the bench it would leave, and returns the plan's next
// step. With the plan done it may reroll the offer, then seats the jury for
// the trial and finally ends the phase.
//
// A plan is worth: in the last round, winning it and then every vote more,
// since cash left after the last shop buys nothing and spare votes are the
// only cover against a misjudged jury; in earlier rounds, the votes the
// lasting part of the jury can bring to the rounds still ahead (up to what
// they ask, plus a spare), the bonus for winning this round and the cash
// kept for later shops.
//
// Rerolls: in earlier shops a few, while the jury falls short of its goal
// and enough cash stays to buy with; in the last shop whenever some juror
// the shop can offer would make the best plan better and the cash left after
// the reroll (with what sales bring) still pays for it.
#include <vector>
#include "game/autoplay/JuryOrderSearch.h"
#include "game/jury/JurorData.h"

class ShopPlanner {
public:
    struct Situation {
        std::vector<const JurorData*> offer;  // still for sale, in slot order
        std::vector<const JurorData*> bench;  // left to right
        int cash = 0;
        int round = 0;                  // 0 to requirements.size() - 1
        std::vector<int> requirements;  // one per round
        Disposition counted = Disposition::Guilty;
        int sellPrice = 1;
        bool canSell = true;
        bool canReroll = true;
        bool mustBuy = false;  // a prompt asks for a purchase first
        int rerolls = 0;       // already made in this shop
        std::vector<const JurorData*> mayAppear;  // every type a new offer can bring
    };

    struct Move {
        enum class Kind { Buy, Sell, Reorder, Reroll, End };
        Kind kind = Kind::End;
        int index = -1;  // the offer slot (Buy) or bench seat (Sell, Reorder)
        int to = -1;     // the seat a reordered juror moves to
        bool operator==(const Move&) const = default;
    };

    static constexpr int MAX_REROLLS = 3;

    Move Next(const Situation& situation);

private:
    struct Plan {
        std::vector<int> sells;  // bench seats
        std::vector<int> buys;   // offer slots
        double value = 0;
        bool goalMet = false;
    };

    Plan BestPlan(const Situation& s);
    // Rates the bench a plan leaves; false when the plan cannot be carried out.
    bool Rate(const Situation& s, Plan& plan);
    JuryOrderSearch::Jury LastingJury(const JuryOrderSearch::Jury& bench) const;
    bool ShouldReroll(const Situation& s, const Plan& current);
    // True when a new offer holding `candidate` would give a better plan than `current`.
    bool WouldImprove(const Situation& s, const Plan& current, const JurorData* candidate);
    Move NextSeating(const Situation& s);

    JuryOrderSearch search;
};
