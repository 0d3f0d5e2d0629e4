// The court record reads in each language's own order: the Chinese as it
// always has, the English as a sentence per defendant.
#include "game/collection/CollectionText.h"
#include "support/TestGame.h"

class CollectionTextTest : public TestGame {};

TEST_F(CollectionTextTest, EachDefendantsLineNamesItsBestCaseOrThatItWasNotTried) {
    LoadContent();
    ProfileData profile;
    profile.runsStarted = 4;
    profile.defendantsWon = 2;
    profile.defendantsLost = 3;
    profile.bestRounds = {5};
    EXPECT_EQ(CollectionText::Statistics(profile, 2),
              "开始的游戏：4\n胜诉：2    败诉：3\n\n"
              "第 1 位被告，最好的一案赢下轮数：5 / 5\n第 2 位被告，最好的一案赢下轮数：尚未审理");
    Languages::Set(Language::English);
    EXPECT_EQ(CollectionText::Statistics(profile, 2),
              "Games started: 4\nCases won: 2    Cases lost: 3\n\n"
              "Defendant 1: best case 5 of 5 rounds won\nDefendant 2: not tried yet");
}
