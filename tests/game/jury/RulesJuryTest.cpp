/*
 * Runs the rules jury without content files or a courtroom, on juror types made by hand to single
 * out a rule or a pair of them. MakeJury seats types by id and connects the jury's hooks to the
 * fixture, which collects cash and a log of votes and feeds in scripted random draws. The tests
 * drive the jury through RunVotingPass for tokens, OnTrialEnded for deaths and summons, and
 * RunTrial for both together with the count. Cash, draws and log belong to the fixture and not to
 * a jury, so they carry over between juries made in one test.
 */
#include "game/jury/RulesJury.h"

#include <map>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {
using D = Disposition;
using M = DecisionMethod;
using A = AfterVoteAction;
using S = SpecialTrait;

class RulesJuryTest : public ::testing::Test {
protected:
    // An Uncertain juror with the Normal method casts no vote of its own, so undecided, cowboy and
    // conductor also serve as neighbours without tokens.
    RulesJuryTest() {
        Add("guilty", D::Guilty);
        Add("innocent", D::Innocent);
        Add("undecided", D::Uncertain);
        Add("copycat", D::Uncertain, M::SameAsLeft);
        Add("copycatExtra", D::Uncertain, M::SameAsLeft, A::ExtraVote);
        Add("contrarianExtra", D::Uncertain, M::OppositeOfLeft, A::ExtraVote);
        Add("contrarian", D::Uncertain, M::OppositeOfLeft);
        Add("sheepExtra", D::Uncertain, M::WithMajority, A::ExtraVote);
        Add("guiltyExtra", D::Guilty, M::Normal, A::ExtraVote);
        Add("innocentExtra", D::Innocent, M::Normal, A::ExtraVote);
        Add("priest", D::Innocent, M::Normal, A::ChangeLeftToInnocent);
        Add("boxer", D::Guilty, M::Normal, A::ChangeLeftToGuilty);
        Add("sheriff", D::Innocent, M::Normal, A::ForceNeighbourVote);
        Add("switcher", D::Innocent, M::Normal, A::SwitchAll);
        Add("cowboy", D::Uncertain, M::Normal, A::SwitchAll);
        Add("conductor", D::Uncertain, M::Normal, A::DoubleActivate);
        Add("banker", D::Guilty, M::Normal, A::GainCash);
        Add("gambler", D::Guilty, M::Normal, A::None, S::Dies);
        Add("intern", D::Guilty, M::Normal, A::None, S::DiesAlways);
        Add("skeleton", D::Guilty, M::Normal, A::None, S::DiesAlways);
        // Add returns the stored entry, so the one type that summons gets its skeleton id here.
        Add("witch", D::Guilty, M::Normal, A::None, S::SummonSkeleton).skeleton = "skeleton";
    }

    JurorData& Add(const std::string& id, D disposition, M method = M::Normal, A action = A::None,
                   S special = S::None) {
        // std::map does not move its elements, so a reference to one type stays valid while others
        // are added.
        JurorData& data = types[id];
        data.id = id;
        data.disposition = disposition;
        data.decisionMethod = method;
        data.afterVoteAction = action;
        data.special = special;
        return data;
    }

    // The hooks capture this fixture, so the returned jury must not be used after the test ends.
    RulesJury MakeJury(const std::vector<std::string>& ids) {
        RulesJury::Hooks hooks;
        hooks.adjustCash = [this](int amount) {
            cash += amount;
            log.push_back("cash");
        };
        // When the script runs out the draw is 0, at which a Dies juror survives, and drawn stays
        // where it is.
        hooks.randomValue = [this] { return drawn < draws.size() ? draws[drawn++] : 0.f; };
        hooks.findJurorType = [this](const std::string& id) -> const JurorData* {
            auto found = types.find(id);
            return found == types.end() ? nullptr : &found->second;
        };
        hooks.onVoteCast = [this](std::size_t index, D outcome) {
            // A Guilty vote by the juror at index 0 is logged as "G0". Tokens flipped later by
            // another juror add no entry.
            log.push_back(fmt::format("{}{}", EnumName(outcome).front(), index));
        };
        RulesJury jury(hooks);
        for (const auto& id : ids) EXPECT_TRUE(jury.AddJuror(types.at(id))) << id;
        return jury;
    }

    // Every juror's tokens, left to right: "G II -" is one guilty token, two
    // innocent ones, and a juror without tokens.
    static std::string Describe(const RulesJury& jury) {
        std::string text;
        for (const auto& juror : jury.jurors) {
            // Works as a separator because each juror adds at least one character, '-' or a token
            // letter.
            if (!text.empty()) text += ' ';
            if (juror.votes.empty()) text += '-';
            for (D token : juror.votes) text += EnumName(token).front();
        }
        return text;
    }

    static std::vector<std::string> Ids(const RulesJury& jury) {
        std::vector<std::string> ids;
        for (const auto& juror : jury.jurors) ids.push_back(juror.Data().id);
        return ids;
    }

    std::map<std::string, JurorData> types;
    int cash = 0;
    std::vector<float> draws;
    std::size_t drawn = 0;
    std::vector<std::string> log;
};

TEST_F(RulesJuryTest, WholeJuryEndsFourInnocentAgainstOneGuilty) {
    RulesJury jury = MakeJury({"guilty", "contrarian", "sheepExtra", "switcher"});
    jury.RunVotingPass();
    EXPECT_EQ(Describe(jury), "I G II I");
    EXPECT_EQ(log, (std::vector<std::string>{"G0", "I1", "G2", "G2", "I3"}));
    EXPECT_EQ(jury.CountVotes(D::Innocent), 4);
    EXPECT_EQ(jury.CountVotes(D::Guilty), 1);
}

TEST_F(RulesJuryTest, VotingPass) {
    struct Case {
        const char* name;
        std::vector<std::string> jurors;
        const char* holdings;
        int cash;
    };
    // Jurors act from left to right and each action sees the tokens as they stand. In the
    // conductor case the banker has earned 1 and innocentExtra holds II; the rerun adds 1 cash and
    // one I, giving III and 2, while the guilty juror on the right has yet to vote. In the nested
    // case II becomes III at the first conductor; the second adds one directly and one through the
    // first, making IIIII.
    const Case cases[] = {
        {"leftmost copycat's extra vote is innocent", {"copycatExtra"}, "I", 0},
        {"leftmost contrarian's extra vote is innocent", {"contrarianExtra"}, "I", 0},
        {"extra vote doubles a guilty vote", {"guiltyExtra"}, "GG", 0},
        {"leftmost switch all touches nobody", {"switcher"}, "I", 0},
        {"leftmost priest touches nobody", {"priest"}, "I", 0},
        {"leftmost boxer touches nobody", {"boxer"}, "G", 0},
        {"leftmost sheriff forces nobody", {"sheriff"}, "I", 0},
        {"priest flips every token of the neighbour", {"guiltyExtra", "priest"}, "II I", 0},
        {"boxer flips every token of the neighbour", {"innocentExtra", "boxer"}, "GG G", 0},
        {"a flipped neighbour without tokens stays without", {"undecided", "priest"}, "- I", 0},
        {"forced vote from no vote is innocent", {"undecided", "sheriff"}, "I I", 0},
        {"forced vote repeats the neighbour's outcome", {"guilty", "sheriff"}, "GG I", 0},
        {"switch all flips only jurors to its left", {"guilty", "innocent", "cowboy", "guilty"}, "I G - G", 0},
        {"switch all passes over jurors without votes", {"undecided", "guilty", "cowboy"}, "- I -", 0},
        {"later rules see earlier actions", {"guilty", "priest", "copycat"}, "I I I", 0},
        {"gain cash", {"banker", "banker"}, "G G", 2},
        {"double activate reruns cash and extra vote, not the right",
         {"banker", "innocentExtra", "conductor", "guilty"},
         "G III - G",
         2},
        {"double activate reruns a forced vote from none", {"undecided", "sheriff", "conductor"}, "II I -", 0},
        {"double activate over plain jurors does nothing", {"guilty", "innocent", "conductor"}, "G I -", 0},
        {"nested double activate runs in full", {"innocentExtra", "conductor", "conductor"}, "IIIII - -", 0},
    };
    for (const Case& c : cases) {
        // The cash hook adds to the fixture's total, so the previous case's sum has to be cleared.
        cash = 0;
        RulesJury jury = MakeJury(c.jurors);
        jury.RunVotingPass();
        EXPECT_EQ(Describe(jury), c.holdings) << c.name;
        EXPECT_EQ(cash, c.cash) << c.name;
    }
}

// The nested rerun finishes before the outer loop reaches the next juror.
TEST_F(RulesJuryTest, NestedDoubleActivateRunsBeforeTheNextJuror) {
    RulesJury jury = MakeJury({"innocentExtra", "conductor", "banker", "conductor"});
    jury.RunVotingPass();
    // The second conductor reruns index 0 (I0), then the first conductor, which reruns index 0
    // again (I0), then the banker (cash). Were the nested rerun put off to the end, the last three
    // entries would read I0, cash, I0.
    EXPECT_EQ(log, (std::vector<std::string>{"I0", "I0",             // own vote and extra vote
                                             "I0",                   // first conductor
                                             "G2", "cash",           // banker
                                             "I0", "I0", "cash"}));  // second conductor, nested rerun first
}

// Calls OnTrialEnded without a vote, since deaths and summons do not depend on tokens. Deaths come
// before summons, so a skeleton that has just arrived is still there afterwards although its type
// always dies.
TEST_F(RulesJuryTest, EndOfTrialTraits) {
    struct Case {
        const char* name;
        std::vector<std::string> jurors;
        std::vector<float> draws;
        std::vector<std::string> after;
        std::size_t drawsUsed;
    };
    const std::vector<std::string> sixGuilty(6, "guilty");
    // Joins two id lists. An argument such as {5, "guilty"} picks the vector's count constructor
    // and means five guilty jurors, because 5 cannot become a string.
    auto with = [](std::vector<std::string> ids, std::vector<std::string> more) {
        ids.insert(ids.end(), more.begin(), more.end());
        return ids;
    };
    // Seven is the full bench. Witch, intern and five others fill it; the intern's death leaves
    // six, so the skeleton fits. Two witches and four others make six, so the first summon takes
    // the last seat and the second finds none. With draws 0.9 and 0.1 the first gambler dies and
    // the last one lives, while the intern between them uses no draw.
    const Case cases[] = {
        {"dies on a draw above one half", {"gambler"}, {0.51f}, {}, 1},
        {"survives a draw of one half", {"gambler"}, {0.5f}, {"gambler"}, 1},
        {"always dies", {"intern", "skeleton"}, {}, {}, 0},
        {"draws only for Dies jurors, left to right",
         {"gambler", "intern", "guilty", "gambler"},
         {0.9f, 0.1f},
         {"guilty", "gambler"},
         2},
        {"summons at the right end", {"witch", "guilty"}, {}, {"witch", "guilty", "skeleton"}, 0},
        {"no summon on a full bench", with({"witch"}, sixGuilty), {}, with({"witch"}, sixGuilty), 0},
        {"a death makes room for the summon",
         with({"witch", "intern"}, {5, "guilty"}),
         {},
         with(with({"witch"}, {5, "guilty"}), {"skeleton"}),
         0},
        {"two summoners share the last seat",
         with({"witch", "witch"}, {4, "guilty"}),
         {},
         with(with({"witch", "witch"}, {4, "guilty"}), {"skeleton"}),
         0},
    };
    for (const Case& c : cases) {
        // The random hook reads draws by the index drawn, so both must be set afresh before the
        // traits run.
        draws = c.draws;
        drawn = 0;
        RulesJury jury = MakeJury(c.jurors);
        jury.OnTrialEnded();
        EXPECT_EQ(Ids(jury), c.after) << c.name;
        EXPECT_EQ(drawn, c.drawsUsed) << c.name;
    }
}

TEST_F(RulesJuryTest, LastTrialAppliesNoTraits) {
    draws = {1.f};
    RulesJury jury = MakeJury({"gambler", "intern", "witch"});
    // The third argument marks the last trial: nobody dies or arrives, and not even the gambler's
    // draw is taken.
    jury.RunTrial(3, D::Guilty, true);
    EXPECT_EQ(Ids(jury), (std::vector<std::string>{"gambler", "intern", "witch"}));
    EXPECT_EQ(drawn, 0u);

    // The same jury plays on with its bench intact. The scripted draw of 1 is above one half, so
    // the gambler dies, the intern dies without a draw, and the witch summons.
    jury.RunTrial(3, D::Guilty, false);
    EXPECT_EQ(Ids(jury), (std::vector<std::string>{"witch", "skeleton"}));
}

TEST_F(RulesJuryTest, TrialCountsTheWantedKindAndClearsTokens) {
    struct Case {
        int required;
        D counted;
        int expectedCount;
        bool success;
    };
    // The bench holds 1 + 2 = 3 guilty tokens and 1 innocent one; the undecided juror adds none.
    // Reaching the requirement is enough, so 3 of 3 wins and 3 of 4 loses.
    const Case cases[] = {{3, D::Guilty, 3, true},
                          {4, D::Guilty, 3, false},
                          {1, D::Innocent, 1, true},
                          {2, D::Innocent, 1, false},
                          {0, D::Innocent, 1, true}};
    for (const Case& c : cases) {
        RulesJury jury = MakeJury({"guilty", "guiltyExtra", "innocent", "undecided"});
        RulesJury::TrialResult result = jury.RunTrial(c.required, c.counted, false);
        EXPECT_EQ(result.counted, c.expectedCount);
        EXPECT_EQ(result.success, c.success);
        // Must be fatal, since the next lines index into holdings.
        ASSERT_EQ(result.holdings.size(), 4u);
        EXPECT_EQ(result.holdings[1].juror, "guiltyExtra");
        EXPECT_EQ(result.holdings[1].votes, 2);
        EXPECT_EQ(result.holdings[3].outcome, D::None);
        // The holdings above still show two votes for guiltyExtra, so they are a record taken
        // before the tokens were cleared.
        for (const auto& juror : jury.jurors) EXPECT_EQ(juror.NumVotes(), 0);
    }
}

TEST_F(RulesJuryTest, EmptyBenchWinsOnlyANonPositiveRequirement) {
    RulesJury jury = MakeJury({});
    // An empty bench counts 0 votes, which meets a requirement of 0 but not of 1.
    EXPECT_TRUE(jury.RunTrial(0, D::Guilty, false).success);
    EXPECT_FALSE(jury.RunTrial(1, D::Guilty, false).success);
}

TEST_F(RulesJuryTest, BenchRefusesAnEighthJuror) {
    RulesJury jury = MakeJury(std::vector<std::string>(7, "guilty"));
    // MakeJury has already expected each of the seven seats to be accepted. The refusal is a false
    // return that leaves the bench at its size.
    EXPECT_FALSE(jury.AddJuror(types.at("guilty")));
    EXPECT_EQ(int(jury.jurors.size()), JuryLimits::BENCH_CAPACITY);
}
}  // namespace
