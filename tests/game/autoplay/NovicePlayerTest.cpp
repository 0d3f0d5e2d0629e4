/*
 * Checks the novice's three static decisions against tables of benches and offers: how much it
 * likes a juror, which one it buys and how it seats them. Liking is the base of the other two,
 * since the buying and seating cases follow from the values in its table. Nothing is carried from
 * one case to the next.
 */
#include "game/autoplay/NovicePlayer.h"
#include "AutoplayTestGame.h"

namespace {
class NovicePlayerTest : public AutoplayTestGame {};
}  // namespace

TEST_F(NovicePlayerTest, LikesWhatTheCardSaysCounts) {
    struct Case {
        const char* juror;
        Disposition counted;
        int liking;
    };
    // The liking depends on what the card counts: a farmer is worth 2 when guilty votes count and
    // 0 when innocent ones do. Jurors that follow others get 1, below those with a vote of their
    // own.
    const Case cases[] = {
        {"farmer", Disposition::Guilty, 2},     {"farmer", Disposition::Innocent, 0},
        {"nun", Disposition::Innocent, 2},      {"grandpa", Disposition::Guilty, 3},
        {"lawyer", Disposition::Innocent, 3},   {"copycat", Disposition::Guilty, 1},
        {"sheep", Disposition::Innocent, 1},    {"loudmouth", Disposition::Guilty, 2},
        {"contrarian", Disposition::Guilty, 0}, {"detective", Disposition::Guilty, 0},
        {"conductor", Disposition::Guilty, 0},  {"cowboy", Disposition::Innocent, 0},
        {"intern", Disposition::Guilty, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NovicePlayer::Liking(*Type(c.juror), c.counted), c.liking)
            << c.juror << " counting " << int(c.counted);
}

TEST_F(NovicePlayerTest, BuysTheBestLikedJurorItCanPayFor) {
    struct Case {
        const char* what;
        std::vector<std::string> offer;
        int cash;
        Disposition counted;
        int slot;
    };
    // Price sets the limit, then liking decides, then the lower price, then the earlier slot. With
    // 3 cash, farmer and intern are both liked at 2, so the cheaper intern in slot 1 wins. The
    // result is an index into the offer, or -1 for no purchase.
    const Case cases[] = {
        {"the best liked", {"copycat", "farmer", "grandpa"}, 5, Disposition::Guilty, 2},
        {"the best it can pay for", {"copycat", "farmer", "witch"}, 2, Disposition::Guilty, 1},
        {"the cheaper of two it likes as much", {"farmer", "intern", "nun"}, 3, Disposition::Guilty, 1},
        {"the first of equals", {"nun", "farmer", "farmer"}, 4, Disposition::Guilty, 1},
        {"innocent votes when they count", {"farmer", "copycat", "nun"}, 2, Disposition::Innocent, 2},
        {"nothing it does not like", {"contrarian", "cowboy", "nun"}, 9, Disposition::Guilty, -1},
        {"nothing without the cash", {"farmer", "grandpa"}, 1, Disposition::Guilty, -1},
        {"nothing from an empty offer", {}, 9, Disposition::Guilty, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(NovicePlayer::ChooseBuy(Types(c.offer), c.cash, c.counted), c.slot) << c.what;
}

TEST_F(NovicePlayerTest, SeatsOwnVotesFirstThenFollowersThenTheRest) {
    struct Case {
        std::vector<std::string> bench;
        Disposition counted;
        std::vector<std::string> seated;
    };
    // Jurors of the same group keep their bench order: farmer stays before boxer, and cowboy
    // before contrarian.
    const Case cases[] = {
        {{"copycat", "nun", "farmer", "boxer"}, Disposition::Guilty, {"farmer", "boxer", "copycat", "nun"}},
        {{"copycat", "nun", "farmer", "priest"}, Disposition::Innocent, {"nun", "priest", "copycat", "farmer"}},
        {{"cowboy", "sheep", "contrarian", "grandpa"},
         Disposition::Guilty,
         {"grandpa", "sheep", "cowboy", "contrarian"}},
        {{}, Disposition::Guilty, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(NovicePlayer::PlainOrder(Types(c.bench), c.counted)), c.seated);
}
