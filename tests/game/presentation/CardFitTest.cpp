// A juror's card holds its name and rules at every factor in every language:
// the game's own cards all fit, and a text that runs over names how.
#include "game/presentation/CardFit.h"
#include <gtest/gtest.h>
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Templates.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/JurorCard.h"
#include "support/TestGame.h"

namespace {
// The card the template makes, to `look` at, thrown away afterwards.
void WithCard(std::string_view templateName, const std::function<void(const JurorCard&)>& look) {
    // ASSERT_TRUE returns from this helper only, not from the test that called it, so a missing
    // template fails here and the caller goes on with its next card or case.
    const ObjectTree* tree = Templates::FindTree(templateName);
    ASSERT_TRUE(tree) << templateName;
    std::vector<std::string> errors;
    bool found = false;
    tree->Inspect(
        [&](GameObject& top) {
            if (const JurorCard* card = top.GetComponent<JurorCard>()) {
                found = true;
                look(*card);
            }
        },
        errors);
    // The checks in look run only when a JurorCard was found. Without this line a template that
    // lost its card component would pass with nothing checked.
    EXPECT_TRUE(found) << templateName;
}
}  // namespace

class CardFitTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        LoadContent();
    }
};

TEST_F(CardFitTest, EveryJurorsNameAndRulesFitTheBenchAndShopCardsInEveryLanguage) {
    const JurorRoster& roster = *JurorRosterModule::Roster();
    // An empty or short roster would let the loops below pass without checking much, so the count
    // is fixed first. It has to change along with the number of juror types.
    ASSERT_EQ(roster.Types().size(), 25u);
    for (std::string_view name : {"JurorCard", "JurorCardShop"})
        WithCard(name, [&](const JurorCard& card) {
            for (const JurorData& type : roster.Types())
                for (Language language : Languages::ALL) {
                    // Only the shop card skips the forced type; the bench card still has to hold
                    // its name and rules.
                    if (card.isBuyPhase && type.id == roster.GetPools().forced) continue;  // never in the shop
                    // A fault converts to false when the card fits. The message after EXPECT_FALSE
                    // is evaluated only on failure, so reason is read only when there is a fault.
                    auto fault = CardFit::Fault(card, type, language);
                    EXPECT_FALSE(fault) << fault->reason;
                }
        });
}

TEST_F(CardFitTest, ANameOrRulesTextThatRunsOverSaysHowAndAtWhichSize) {
    struct Case {
        const char* name;
        const char* rules;
        Disposition disposition;
        bool shop;
        Language language;
        const char* fault;  // "" when it fits
    };
    // Each box is tested from both sides. Six rule lines in the five-line bench box run 1 over; on
    // the shop card four lines are enough, since the vote and the blank line make them 4 + 2 = 6.
    const Case cases[] = {
        {"农夫", "投票：有罪", Disposition::Guilty, true, Language::Chinese, ""},
        {"Farmer", "Votes guilty", Disposition::Guilty, true, Language::English, ""},
        {"农夫", "一\n二\n三\n四\n五\n六", Disposition::Uncertain, false, Language::Chinese,
         "card text for test runs 1 line over its 5-line box in zh (bench card at 1280x720)"},
        // The default vote and a blank line come first on a shop card.
        {"农夫", "一\n二\n三\n四", Disposition::Guilty, true, Language::Chinese,
         "card text for test runs 1 line over its 5-line box in zh (shop card at 1280x720)"},
        {"The most honourable juror", "Votes guilty", Disposition::Guilty, false, Language::English,
         "card name for test runs 37 art pixels wider than its band in en (bench card at 1280x720)"},
        {"Farmer", "Votes pneumonoultramicroscopically", Disposition::Guilty, false, Language::English,
         "card text for test holds a word wider than its paper (cut in two) in en (bench card at 1280x720)"},
    };
    for (const Case& c : cases) {
        JurorData data;
        // The id is what the expected reasons call the juror, as in "card text for test".
        data.id = "test";
        data.nameText = c.name;
        data.detailText = c.rules;
        data.disposition = c.disposition;
        WithCard(c.shop ? "JurorCardShop" : "JurorCard", [&](const JurorCard& card) {
            auto fault = CardFit::Fault(card, data, c.language);
            // The whole reason is compared, not just its start, so a change to the wording, the
            // size or the art pixel count must be made in the table too.
            EXPECT_EQ(fault ? fault->reason : "", c.fault) << c.name << " / " << c.rules;
            if (fault) {
                EXPECT_EQ(fault->inName, std::string_view(c.fault).starts_with("card name")) << c.name;
            }
        });
    }
}
