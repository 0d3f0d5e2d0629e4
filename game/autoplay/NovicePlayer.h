#pragma once
// The player who takes every card at its word and plans nothing. In the shop
// it buys the juror it likes best among those it can pay for, one after the
// other, until nothing it likes is left or the bench is full; when the offer
// holds nothing it likes it rerolls once. Then it seats the jury by a plain
// rule — those who vote the way that counts on the left, those who follow
// others after them, the rest on the right — and ends the phase. It never
// sells and never tries an order out.
#include <vector>
#include "game/autoplay/AutoPlayer.h"
#include "game/jury/JurorData.h"

class NovicePlayer : public AutoPlayer {
public:
    using Jury = std::vector<const JurorData*>;

    // How much the novice likes a juror when `counted` votes count: 2 for
    // one that votes that way, 1 for one that follows the jurors to its left,
    // one more for either if it votes twice; 0 for one it would not buy.
    static int Liking(const JurorData& type, Disposition counted);
    // The offer slot to buy next: the best-liked juror the cash pays for,
    // the cheaper and then the first among equals; -1 when none is liked.
    static int ChooseBuy(const Jury& offer, int cash, Disposition counted);
    // The bench in the novice's order; jurors of one kind keep their order.
    static Jury PlainOrder(Jury bench, Disposition counted);

protected:
    void PlayShop(const ShopView& view) override;
    int ChoosePromptedBuy(const ShopView& view) override;
    void OnSceneStarted() override;

private:
    void NoticeNewShop(const ShopView& view);
    // Drags one juror towards the plain order; false when the bench is in it.
    bool SeatNext(const ShopView& view);

    int shopRound = -1;
    bool rerolled = false;
};
