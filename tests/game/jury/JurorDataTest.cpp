/*
 * Pins the names and numbers of the juror enumerations, the defaults of a new record and the price
 * rule. A shared helper checks each name table in both directions and returns its names, which the
 * test compares with a written list, so a renamed, moved or added value fails here. Only the price
 * test needs loaded content.
 */
#include "game/jury/JurorData.h"

#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "support/TestGame.h"

namespace {
// The expected number starts at 0 and grows by one an entry, so a gap, a repeated number or a
// table out of order fails. Disposition must run None 0, Guilty 1, Innocent 2, Uncertain 3.
template <class E>
std::vector<std::string> NamesInValueOrder() {
    std::vector<std::string> names;
    int expectedValue = 0;
    for (const auto& entry : EnumNames<E>::values) {
        EXPECT_EQ(static_cast<int>(entry.second), expectedValue++) << entry.first;
        EXPECT_EQ(EnumFromName<E>(entry.first), entry.second);
        EXPECT_EQ(EnumName(entry.second), entry.first);
        names.emplace_back(entry.first);
    }
    return names;
}
}  // namespace

// Content files and traces name the values; saved numbers must not shift.
TEST(JurorDataTest, EnumerationNamesMatchTheirValues) {
    using V = std::vector<std::string>;
    EXPECT_EQ(NamesInValueOrder<Disposition>(), (V{"None", "Guilty", "Innocent", "Uncertain"}));
    EXPECT_EQ(NamesInValueOrder<DecisionMethod>(),
              (V{"Normal", "OppositeOfLeft", "SameAsLeft", "WithMajority", "AgainstMajority"}));
    EXPECT_EQ(NamesInValueOrder<AfterVoteAction>(),
              (V{"None", "ChangeLeftToInnocent", "ExtraVote", "DoubleActivate", "SwitchAll", "GainCash",
                 "ChangeLeftToGuilty", "ForceNeighbourVote"}));
    EXPECT_EQ(NamesInValueOrder<SpecialTrait>(),
              (V{"None", "Dies", "CantSell", "ExtraSell", "SummonSkeleton", "DiesAlways", "Clone"}));
}

TEST(JurorDataTest, UnknownNamesAndValuesAreNotGuessed) {
    // Lookup minds the case: the value is named "Guilty".
    EXPECT_FALSE(EnumFromName<Disposition>("guilty").has_value());
    EXPECT_FALSE(EnumFromName<SpecialTrait>("").has_value());
    // The eight actions end at 7, so 42 has no name and gives an empty one.
    EXPECT_EQ(EnumName(static_cast<AfterVoteAction>(42)), "");
}

TEST(JurorDataTest, NewRecordDefaults) {
    JurorData data;
    EXPECT_FALSE(data.rare);
    // The default is Guilty, not the zero value None, so a zeroed record is not the same as a new
    // one.
    EXPECT_EQ(data.disposition, Disposition::Guilty);
    EXPECT_EQ(data.decisionMethod, DecisionMethod::Normal);
    EXPECT_EQ(data.afterVoteAction, AfterVoteAction::None);
    EXPECT_EQ(data.special, SpecialTrait::None);
}

// Prices come from the built-in economy table.
class JurorPriceTest : public TestGame {
protected:
    // cost() reads the economy table, so content must be loaded before a price is asked for.
    void SetUp() override {
        TestGame::SetUp();
        LoadContent();
    }
};

TEST_F(JurorPriceTest, Cost) {
    struct Case {
        bool rare;
        SpecialTrait special;
        int cost;
    };
    // DiesAlways has a price of its own that wins over rarity, 1 in both cases. Dies and Clone
    // leave the price to rarity, 3 for rare and 2 for common.
    const Case cases[] = {
        {false, SpecialTrait::None, 2},      {true, SpecialTrait::None, 3}, {false, SpecialTrait::DiesAlways, 1},
        {true, SpecialTrait::DiesAlways, 1}, {true, SpecialTrait::Dies, 3}, {false, SpecialTrait::Clone, 2},
    };
    for (const Case& c : cases) {
        JurorData data;
        data.rare = c.rare;
        data.special = c.special;
        EXPECT_EQ(data.cost(), c.cost) << "rare " << c.rare << ", " << EnumName(c.special);
    }
}
