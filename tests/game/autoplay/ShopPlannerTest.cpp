/*
 * Plays the shop planner against a small model of the shop and checks where it ends up. A test
 * describes a situation, asks the planner for one move at a time, carries each move out on that
 * situation and asks again until the planner ends the phase or wants a reroll. The final bench,
 * cash and move list are then compared with the case. Since the planner sees only the updated
 * situation, the model must change bench, offer and cash consistently, or later moves would point
 * at the wrong juror.
 */
#include "game/autoplay/ShopPlanner.h"
#include <algorithm>
#include "AutoplayTestGame.h"

namespace {
using Move = ShopPlanner::Move;
using Kind = ShopPlanner::Move::Kind;

// Votes required in each round, indexed by round number. The last index is 4, which is why the
// final round is 4 and the last shop's goal is the last entry.
const std::vector<int> FIRST_DEFENDANT = {1, 2, 2, 3, 4};
constexpr int FINAL_ROUND = 4;

class ShopPlannerTest : public AutoplayTestGame {
protected:
    // Builds the last shop unless a round is given. Fields not set here, such as the counted
    // disposition, keep their defaults until a test overwrites them. The requirements are taken by
    // value, so a case can change its own goal without touching the shared table.
    ShopPlanner::Situation Shop(std::vector<std::string> bench, std::vector<std::string> offer, int cash,
                                int round = FINAL_ROUND, std::vector<int> requirements = FIRST_DEFENDANT) {
        ShopPlanner::Situation s;
        s.bench = Types(bench);
        s.offer = Types(offer);
        s.cash = cash;
        s.round = round;
        s.requirements = std::move(requirements);
        return s;
    }

    // Carries a move out on the situation as the shop would.
    static void Apply(ShopPlanner::Situation& s, const Move& m) {
        switch (m.kind) {
            case Kind::Buy: {
                // Read before the erase below, which shifts later offers down and would leave the
                // index on another juror.
                const JurorData* bought = s.offer[size_t(m.index)];
                s.cash -= bought->cost();
                // A clone joins as a copy of the leftmost juror, and as itself on an empty bench.
                // A mime bought beside one grandpa therefore makes two grandpas with two votes
                // each, the four votes its case asks for. Purchases are seated at the right end.
                s.bench.push_back(bought->special == SpecialTrait::Clone && !s.bench.empty() ? s.bench.front()
                                                                                             : bought);
                s.offer.erase(s.offer.begin() + m.index);
                break;
            }
            case Kind::Sell:
                // No check that the sale is allowed is made here, so a forbidden sale shows up in
                // the move list rather than being refused.
                s.cash += s.sellPrice;
                s.bench.erase(s.bench.begin() + m.index);
                break;
            case Kind::Reorder: {
                // The target is an index into the bench after the juror has been taken out. For
                // boxer, plant with index 0 and target 1, removing the boxer leaves the plant
                // alone, and inserting at 1 gives plant, boxer.
                const JurorData* moved = s.bench[size_t(m.index)];
                s.bench.erase(s.bench.begin() + m.index);
                s.bench.insert(s.bench.begin() + m.to, moved);
                break;
            }
            default: break;
        }
    }

    // Follows the planner until it ends the phase or asks for a reroll; the moves made.
    std::vector<Move> PlayOut(ShopPlanner::Situation& s) {
        std::vector<Move> moves;
        // The limit keeps a planner that goes round in circles from hanging the test. After 30
        // such moves the last one is neither an end nor a reroll, so the tests that check the
        // final kind fail.
        for (int step = 0; step < 30; ++step) {
            Move m = planner.Next(s);
            // Recorded before the check, so the closing move is in the list too and the list is
            // never empty when a test reads its last entry.
            moves.push_back(m);
            if (m.kind == Kind::End || m.kind == Kind::Reroll) break;
            Apply(s, m);
        }
        return moves;
    }
    static int Count(const std::vector<Move>& moves, Kind kind) {
        return int(std::count_if(moves.begin(), moves.end(), [kind](const Move& m) { return m.kind == kind; }));
    }
    // Counts the bench in its present order, not the best one, so a better seating helps only once
    // the planner has actually made the moves.
    static int Votes(const ShopPlanner::Situation& s) { return JuryOrderSearch::Evaluate(s.bench, s.counted).votes; }

    ShopPlanner planner;
};
}  // namespace

TEST_F(ShopPlannerTest, TheLastShopBuildsAWinningJuryAndStops) {
    struct Case {
        const char* what;
        std::vector<std::string> bench, offer;
        int cash;
        Disposition counted;
        int required;
    };
    // The farmer costs 2. In the first case it brings three guilty votes to four; in the case with
    // no cash, selling two nuns pays for it and frees a seat on the full bench of seven.
    const Case cases[] = {
        {"buys the one juror that wins",
         {"farmer", "farmer", "farmer"},
         {"nun", "farmer", "nun"},
         2,
         Disposition::Guilty,
         4},
        {"counts innocent votes for the fourth defendant", {}, {"farmer", "nun"}, 2, Disposition::Innocent, 1},
        {"seats a boxer to the right of the plant", {"boxer", "plant"}, {}, 0, Disposition::Guilty, 2},
        {"sells two to afford the juror it lacks",
         {"nun", "nun", "nun", "nun", "farmer", "nun", "nun"},
         {"farmer"},
         0,
         Disposition::Guilty,
         2},
        {"prices a clone as a copy of the leftmost juror", {"grandpa"}, {"mime"}, 3, Disposition::Guilty, 4},
    };
    for (const Case& c : cases) {
        ShopPlanner::Situation s = Shop(c.bench, c.offer, c.cash);
        s.counted = c.counted;
        // The situation is in the final round, so the last entry is the goal the planner has to
        // reach in this shop.
        s.requirements.back() = c.required;
        std::vector<Move> moves = PlayOut(s);
        EXPECT_EQ(moves.back().kind, Kind::End) << c.what;
        EXPECT_GE(Votes(s), c.required) << c.what;
        // The model subtracts prices without checking them, so a purchase the planner could not
        // afford would leave the cash negative here.
        EXPECT_GE(s.cash, 0) << c.what;
    }
}

TEST_F(ShopPlannerTest, EarlierShopsBuildForTheRoundsAhead) {
    // Six guilty votes that last already meet the last round's four with a spare: keep the cash.
    ShopPlanner::Situation strong = Shop({"grandpa", "grandpa", "grandpa"}, {"farmer", "boxer", "intern"}, 5, 1);
    EXPECT_EQ(planner.Next(strong), (Move{Kind::End}));

    // One that always dies after the trial adds nothing to the rounds ahead;
    // the lasting juror is bought instead.
    ShopPlanner::Situation weak = Shop({"farmer"}, {"intern", "grandpa"}, 2, 1);
    // Comparing the whole move fixes the slot as well as the kind: the intern is in slot 0 and the
    // grandpa in slot 1, and 2 cash pays for either.
    EXPECT_EQ(planner.Next(weak), (Move{Kind::Buy, 1}));
}

TEST_F(ShopPlannerTest, RerollsOnlyWhenShortWithCashAndRoom) {
    struct Case {
        const char* what;
        std::vector<std::string> bench;
        int cash;
        bool canReroll;
        int rerolls;
        int round;
        Kind expected;
    };
    // A reroll costs 1 and a farmer 2. With 5 cash enough is left to buy one afterwards; with 2
    // cash only 1 is left, so the planner ends the phase instead. The limit on rerolls holds in
    // round 1 but not in the final round.
    const Case cases[] = {
        {"short of votes, cash to spare", {"farmer"}, 5, true, 0, 1, Kind::Reroll},
        {"no reroll button yet", {"farmer"}, 5, false, 0, 1, Kind::End},
        {"too little left to buy with after it", {"farmer"}, 2, true, 0, 1, Kind::End},
        {"enough rerolls in this shop", {"farmer"}, 5, true, ShopPlanner::MAX_REROLLS, 1, Kind::End},
        {"the last shop rerolls past the limit while the cash lasts",
         {"farmer"},
         5,
         true,
         ShopPlanner::MAX_REROLLS,
         FINAL_ROUND,
         Kind::Reroll},
        {"a full bench nobody can leave",
         {"plant", "plant", "plant", "plant", "plant", "plant", "plant"},
         5,
         true,
         0,
         1,
         Kind::End},
    };
    for (const Case& c : cases) {
        // Innocent jurors on offer do nothing for guilty votes; a farmer may come.
        ShopPlanner::Situation s = Shop(c.bench, {"nun", "nun", "chef"}, c.cash, c.round);
        // A reroll is worth asking for only if something useful can come, so the farmer is named
        // here for all cases. What differs between them is cash, room, round and the reroll
        // limits.
        s.mayAppear = Types({"farmer"});
        s.canReroll = c.canReroll;
        s.rerolls = c.rerolls;
        std::vector<Move> moves = PlayOut(s);
        EXPECT_EQ(moves.back().kind, c.expected) << c.what;
        EXPECT_EQ(Count(moves, Kind::Buy), 0) << c.what;
    }
}

TEST_F(ShopPlannerTest, NeverSellsWhatCannotBeSoldOrWhenSellingIsHidden) {
    // Seven jurors fill the bench and there is no cash, so the farmer could be had only through a
    // sale. That makes selling tempting in both halves, and only the rule against it holds the
    // planner back.
    ShopPlanner::Situation plants =
        Shop({"plant", "plant", "plant", "plant", "plant", "plant", "plant"}, {"farmer"}, 0);
    EXPECT_EQ(Count(PlayOut(plants), Kind::Sell), 0);

    ShopPlanner::Situation hidden = Shop({"nun", "nun", "nun", "nun", "nun", "nun", "nun"}, {"farmer"}, 0);
    // Nuns can be sold, as the last shop's cases show, so this flag alone has to stop the sale.
    hidden.canSell = false;
    EXPECT_EQ(Count(PlayOut(hidden), Kind::Sell), 0);
}

TEST_F(ShopPlannerTest, APromptThatAsksForAPurchaseGetsOne) {
    // The jury already meets its goal, yet the prompt wants a juror bought.
    ShopPlanner::Situation met = Shop({"grandpa", "grandpa", "grandpa"}, {"nun", "farmer", "chef"}, 4, 1);
    // Three grandpas give six votes against a highest goal of four, where the planner would
    // otherwise keep its cash. Only the kind of move is checked, which leaves the choice of juror
    // open.
    met.mustBuy = true;
    EXPECT_EQ(planner.Next(met).kind, Kind::Buy);

    // Short of it, the purchase is the one that adds a guilty vote.
    ShopPlanner::Situation lacking = Shop({"farmer"}, {"nun", "farmer", "nun"}, 2, 1);
    lacking.mustBuy = true;
    EXPECT_EQ(planner.Next(lacking), (Move{Kind::Buy, 1}));
}

TEST_F(ShopPlannerTest, TheLastShopSpendsOnEveryVoteMore) {
    // Cash buys nothing after the last shop, so once the trial is won a vote
    // more is still worth having: the planner buys it, sells for it, and
    // rerolls for it — but only for a juror the shop can offer, that would
    // add a vote, and that the cash left after the reroll still pays for.
    struct Case {
        const char* what;
        std::vector<std::string> bench, offer;
        int cash;
        std::vector<std::string> mayAppear;
        Disposition counted;
        Kind ends;     // how the shop ends: the phase, or a reroll
        int buys;      // before it ends
        int cashLeft;  // when it ends
    };
    const std::vector<std::string> farmers(7, "farmer");
    const std::vector<std::string> grandpas(7, "grandpa");
    // Prices decide the reroll cases. With 2 cash a reroll leaves 1: enough for an intern, too
    // little for a farmer at 2. A grandpa is out of reach as well, unless a farmer on the bench
    // can be sold to make up the difference.
    const Case cases[] = {
        {"buys a vote past the four needed",
         {"grandpa", "grandpa", "grandpa"},
         {"farmer", "nun"},
         2,
         {},
         Disposition::Guilty,
         Kind::End,
         1,
         0},
        {"sells a farmer for a juror that votes twice", farmers, {"grandpa"}, 1, {}, Disposition::Guilty, Kind::End,
         1, 0},
        {"rerolls an offer of nothing for a juror that can come",
         {"grandpa", "grandpa", "grandpa"},
         {"nun", "chef"},
         3,
         {"nun", "farmer"},
         Disposition::Guilty,
         Kind::Reroll,
         0,
         3},
        {"no reroll that leaves too little for what can come",
         {"grandpa", "grandpa", "grandpa"},
         {"nun"},
         2,
         {"nun", "farmer", "grandpa"},
         Disposition::Guilty,
         Kind::End,
         0,
         2},
        {"the last $1 after a reroll still pays for one who dies after it",
         {"grandpa", "grandpa", "grandpa"},
         {"nun"},
         2,
         {"nun", "intern"},
         Disposition::Guilty,
         Kind::Reroll,
         0,
         2},
        {"a sale makes up what the reroll leaves short", farmers, {"nun"}, 2, {"grandpa"}, Disposition::Guilty,
         Kind::Reroll, 0, 2},
        {"nothing can leave a bench of jurors that cannot be sold", grandpas, {"farmer"}, 5,
         {"farmer", "grandpa", "detective"}, Disposition::Guilty, Kind::End, 0, 5},
        {"nothing the shop can offer beats the bench",
         {"grandpa", "grandpa", "grandpa"},
         {},
         5,
         {"nun", "chef", "priest"},
         Disposition::Guilty,
         Kind::End,
         0,
         5},
        {"no reroll for guilty jurors when innocent votes count",
         {"lawyer"},
         {"farmer"},
         2,
         {"farmer", "intern", "lawyer"},
         Disposition::Innocent,
         Kind::End,
         0,
         2},
        {"no reroll without cash", {"grandpa"}, {"nun"}, 0, {"intern"}, Disposition::Guilty, Kind::End, 0, 0},
    };
    for (const Case& c : cases) {
        ShopPlanner::Situation s = Shop(c.bench, c.offer, c.cash);
        s.counted = c.counted;
        // Whether rerolling is allowed stays at its default here, and the cases that end in a
        // reroll depend on that default permitting it.
        s.mayAppear = Types(c.mayAppear);
        // Taken before playing out, which changes the bench in place.
        int votesBefore = Votes(s);
        std::vector<Move> moves = PlayOut(s);
        EXPECT_EQ(moves.back().kind, c.ends) << c.what;
        EXPECT_EQ(Count(moves, Kind::Buy), c.buys) << c.what;
        // A closing reroll is not carried out, so its price is still in the cash: the case that
        // starts with 3 and rerolls also ends with 3.
        EXPECT_EQ(s.cash, c.cashLeft) << c.what;
        // Checks both directions: votes rise if something was bought, and do not if nothing was.
        // Swapping one of seven farmers for a grandpa takes seven votes to eight.
        EXPECT_EQ(Votes(s) > votesBefore, c.buys > 0) << c.what << ": every purchase adds a vote";
    }
}
