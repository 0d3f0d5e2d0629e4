/*
 * Checks the voting rules on plain jurors, without a game world: what a juror votes follows from
 * its disposition and, when that is uncertain, from its decision method and the votes held to its
 * left. The fixture builds a bench from left to right with the juror under test at the end, and a
 * table runs DecidedVote over it. Further tests ask the neighbour and majority queries directly,
 * also for a juror who isn't on the bench and for benches of pointers with a null seat. The last
 * two cover the functions that work on token lists alone.
 */
#include "game/jury/VotingRules.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "game/jury/RulesJuror.h"

namespace {
constexpr Disposition N = Disposition::None;
constexpr Disposition G = Disposition::Guilty;
constexpr Disposition I = Disposition::Innocent;
constexpr Disposition U = Disposition::Uncertain;

// One juror's tokens, all of the same outcome; {N, 0} is a juror who holds none.
struct Holding {
    Disposition outcome;
    int votes;
};

class VotingRulesTest : public ::testing::Test {
protected:
    // The returned reference points into `types` and has to stay good while more types are added.
    // The id is taken after the insertion, so the first is "t1".
    const JurorData& Type(Disposition disposition, DecisionMethod method = DecisionMethod::Normal) {
        JurorData& data = types.emplace_back();
        data.id = "t" + std::to_string(types.size());
        data.disposition = disposition;
        data.decisionMethod = method;
        return data;
    }
    // The votes are put in place directly, so the type's guilty disposition has no part in them:
    // {I, 3} gives three innocent tokens.
    RulesJuror Holder(Holding holding) {
        RulesJuror juror(Type(G));
        juror.votes.assign(holding.votes, holding.outcome);
        return juror;
    }
    // Jurors holding `left`, then the juror under test, still without a vote.
    std::vector<RulesJuror> Jury(const std::vector<Holding>& left, Disposition disposition, DecisionMethod method) {
        std::vector<RulesJuror> jury;
        for (Holding holding : left) jury.push_back(Holder(holding));
        // Placed last, so that jury.back() finds it and everyone else sits to its left.
        jury.emplace_back(Type(disposition, method));
        return jury;
    }

    // A deque, because adding at its end leaves references to the earlier elements valid; a vector
    // could move them.
    std::deque<JurorData> types;
};

TEST_F(VotingRulesTest, DecidedVote) {
    using M = DecisionMethod;
    struct Case {
        const char* name;
        std::vector<Holding> left;
        Disposition disposition;
        DecisionMethod method;
        Disposition expected;
    };
    // A majority is counted in tokens, not jurors: {I, 3}, {G, 1}, {G, 1} is 3 to 2 for innocent
    // although two of three jurors hold guilty. Innocent needs strictly more, so 2-2 and 0-0 both
    // count as guilty: WithMajority then gives G and AgainstMajority gives I. The methods that
    // look at the neighbour give N when the neighbour has no vote, even if someone further left
    // has one.
    const Case cases[] = {
        {"leftmost opposite", {}, U, M::OppositeOfLeft, N},
        {"leftmost same", {}, U, M::SameAsLeft, N},
        {"leftmost with majority", {}, U, M::WithMajority, G},
        {"leftmost against majority", {}, U, M::AgainstMajority, I},
        {"normal never votes", {{I, 3}}, U, M::Normal, N},
        {"normal after guilty", {{G, 1}}, U, M::Normal, N},
        {"same after no vote", {{G, 1}, {N, 0}}, U, M::SameAsLeft, N},
        {"opposite after no vote", {{G, 1}, {N, 0}}, U, M::OppositeOfLeft, N},
        {"opposite of guilty", {{G, 1}}, U, M::OppositeOfLeft, I},
        {"opposite of innocent", {{I, 1}}, U, M::OppositeOfLeft, G},
        {"same as guilty", {{G, 2}}, U, M::SameAsLeft, G},
        {"same as innocent", {{I, 1}}, U, M::SameAsLeft, I},
        {"with majority on a 2-2 tie", {{G, 1}, {G, 1}, {I, 2}}, U, M::WithMajority, G},
        {"against majority on a 2-2 tie", {{G, 1}, {G, 1}, {I, 2}}, U, M::AgainstMajority, I},
        {"tokens outweigh jurors", {{I, 3}, {G, 1}, {G, 1}}, U, M::WithMajority, I},
        {"against tokens outweighing jurors", {{I, 3}, {G, 1}, {G, 1}}, U, M::AgainstMajority, G},
        {"majority looks past the neighbour", {{I, 1}, {I, 1}, {G, 1}}, U, M::WithMajority, I},
        {"no votes at all to the left", {{N, 0}, {N, 0}}, U, M::WithMajority, G},
        {"guilty ignores its method", {{G, 1}}, G, M::OppositeOfLeft, G},
        {"innocent ignores its method", {{G, 3}}, I, M::WithMajority, I},
        {"none never votes", {{G, 1}}, N, M::SameAsLeft, N},
    };
    for (const Case& c : cases) {
        auto jury = Jury(c.left, c.disposition, c.method);
        EXPECT_EQ(VotingRules::DecidedVote(jury, jury.back()), c.expected) << c.name;
    }
}

TEST_F(VotingRulesTest, NeighbourQueries) {
    auto jury = Jury({{G, 1}, {I, 2}}, U, DecisionMethod::SameAsLeft);
    EXPECT_EQ(VotingRules::GetLeftJuror(jury, jury[0]), nullptr);
    EXPECT_EQ(VotingRules::GetLeftJuror(jury, jury[2]), &jury[1]);
    EXPECT_EQ(VotingRules::GetLeftJurorVote(jury, jury[0]), N);
    EXPECT_EQ(VotingRules::GetLeftJurorVote(jury, jury[2]), I);
    EXPECT_EQ(VotingRules::IndexOf(jury, jury[2]), 2);
    EXPECT_TRUE(VotingRules::MajorityIsInnocent(jury, jury[2]));
    // Only votes to the left count. Juror 1 sees the single guilty token; with its own two
    // innocent ones the result would be true.
    EXPECT_FALSE(VotingRules::MajorityIsInnocent(jury, jury[1]));
}

TEST_F(VotingRulesTest, JurorOffTheJuryHasNoNeighbourAndNoMajority) {
    auto jury = Jury({{I, 3}}, U, DecisionMethod::WithMajority);
    RulesJuror outsider(Type(U, DecisionMethod::SameAsLeft));
    EXPECT_EQ(VotingRules::IndexOf(jury, outsider), -1);
    EXPECT_EQ(VotingRules::GetLeftJuror(jury, outsider), nullptr);
    // False although the jury holds three innocent tokens: without a seat there is nothing to the
    // left to count.
    EXPECT_FALSE(VotingRules::MajorityIsInnocent(jury, outsider));
    EXPECT_EQ(VotingRules::DecidedVote(jury, outsider), N);
}

// The bench holds pointers or handles, not values; an emptied seat is null.
TEST_F(VotingRulesTest, JuryOfPointersWithAnEmptySeat) {
    std::vector<std::unique_ptr<RulesJuror>> jury;
    jury.push_back(std::make_unique<RulesJuror>(Holder({I, 1})));
    jury.push_back(std::make_unique<RulesJuror>(Holder({G, 5})));
    jury.push_back(nullptr);
    jury.push_back(std::make_unique<RulesJuror>(Type(U, DecisionMethod::SameAsLeft)));
    const RulesJuror& last = *jury.back();
    // The empty seat is itself the neighbour. It isn't skipped in favour of the juror with five
    // guilty tokens, so SameAsLeft has nothing to copy and gives N.
    EXPECT_EQ(VotingRules::GetLeftJuror(jury, last), nullptr);
    EXPECT_EQ(VotingRules::DecidedVote(jury, last), N);
    EXPECT_FALSE(VotingRules::MajorityIsInnocent(jury, last));

    // A view of plain pointers that owns nothing; `jury` keeps the jurors alive while it is used.
    std::vector<const RulesJuror*> view = {jury[0].get(), jury[1].get()};
    EXPECT_EQ(VotingRules::GetLeftJuror(view, *jury[1]), jury[0].get());
    EXPECT_EQ(VotingRules::GetLeftJurorVote(view, *jury[1]), I);
}

TEST(VotingRulesTokensTest, OutcomeAndCountOfATokenList) {
    struct Token {
        Disposition outcome;
    };
    EXPECT_EQ(VotingRules::VoteOutcome(std::vector<Disposition>{}), N);
    EXPECT_EQ(VotingRules::NumVotes(std::vector<Disposition>{}), 0);
    // The first token speaks for the list: {I, G} gives I. The second argument tells how to read
    // the outcome from a token that isn't a bare Disposition.
    EXPECT_EQ(VotingRules::VoteOutcome(std::vector<Token>{{I}, {G}}, &Token::outcome), I);
    // Counting needs no outcome, so mixed tokens all count.
    EXPECT_EQ(VotingRules::NumVotes(std::vector<Token>{{I}, {G}, {G}}), 3);
}

TEST(VotingRulesTokensTest, OnlyAGuiltyVoteMakesAGuiltyToken) {
    EXPECT_EQ(VotingRules::TokenKind(G), G);
    EXPECT_EQ(VotingRules::TokenKind(I), I);
    // There is no third kind of token, so a vote of None falls to innocent.
    EXPECT_EQ(VotingRules::TokenKind(N), I);
}
}  // namespace
