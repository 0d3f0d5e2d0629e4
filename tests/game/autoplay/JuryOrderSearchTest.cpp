#include "game/autoplay/JuryOrderSearch.h"
#include <algorithm>
#include "AutoplayTestGame.h"

namespace {
class JuryOrderSearchTest : public AutoplayTestGame {};

// Every order, for checking the search on juries too large to search that way.
JuryOrderSearch::Outcome BruteForce(JuryOrderSearch::Jury jury, Disposition counted) {
    auto byId = [](const JurorData* a, const JurorData* b) { return a->id < b->id; };
    std::sort(jury.begin(), jury.end(), byId);
    JuryOrderSearch::Outcome best = JuryOrderSearch::Evaluate(jury, counted);
    while (std::next_permutation(jury.begin(), jury.end(), byId)) {
        JuryOrderSearch::Outcome outcome = JuryOrderSearch::Evaluate(jury, counted);
        if (outcome.BetterThan(best)) best = outcome;
    }
    return best;
}
}  // namespace

TEST_F(JuryOrderSearchTest, FindsTheSeatingThatCountsMost) {
    struct Case {
        std::vector<std::string> given;
        Disposition counted;
        std::vector<std::string> best;
        int votes, cash;
    };
    const Case cases[] = {
        // The plant turns its left neighbour innocent; the boxer right of it turns the plant's token guilty.
        {{"boxer", "plant"}, Disposition::Guilty, {"plant", "boxer"}, 2, 0},
        // The cowboy casts nothing and flips everyone to its left.
        {{"cowboy", "nun", "nun"}, Disposition::Guilty, {"nun", "nun", "cowboy"}, 2, 0},
        // Counting innocent votes, the priest converts the farmer on its left.
        {{"priest", "farmer"}, Disposition::Innocent, {"farmer", "priest"}, 2, 0},
        // The conductor runs the banker's cash again; cash breaks the tie of votes.
        {{"conductor", "banker"}, Disposition::Guilty, {"banker", "conductor"}, 1, 2},
        // Nothing beats the order as given: it stays.
        {{"nun", "farmer"}, Disposition::Guilty, {"nun", "farmer"}, 1, 0},
        {{}, Disposition::Guilty, {}, 0, 0},
    };
    JuryOrderSearch search;
    for (const Case& c : cases) {
        JuryOrderSearch::Seating seating = search.Best(Types(c.given), c.counted);
        EXPECT_EQ(Ids(seating.order), c.best)
            << c.given.size() << " jurors, first " << (c.given.empty() ? "-" : c.given[0]);
        EXPECT_EQ(seating.outcome, (JuryOrderSearch::Outcome{c.votes, c.cash}));
    }
}

TEST_F(JuryOrderSearchTest, FullBenchesReachTheBestOfEveryOrder) {
    const std::vector<std::vector<std::string>> benches = {
        {"plant", "boxer", "nun", "cowboy", "farmer", "loudmouth", "sheriff"},
        {"nun", "nun", "nun", "contrarian", "sheep", "rebel", "cowboy"},
        {"priest", "grandpa", "copycat", "detective", "conductor", "gambler", "boxer"},
    };
    JuryOrderSearch search;
    for (const auto& ids : benches) {
        for (Disposition counted : {Disposition::Guilty, Disposition::Innocent}) {
            auto jury = Types(ids);
            JuryOrderSearch::Seating seating = search.Best(jury, counted);
            EXPECT_EQ(seating.outcome, BruteForce(jury, counted)) << ids[0] << " bench, counting " << int(counted);
            EXPECT_EQ(seating.outcome, JuryOrderSearch::Evaluate(seating.order, counted));
        }
    }
}
