/*
 * Turns each look at the shop into one planner move and carries it out. Both entry points first
 * reset the per-shop counters if the round has changed, then copy the view into a situation for
 * the planner. The counters last from call to call within a round, which is how the planner learns
 * of rerolls already made.
 */
#include "game/autoplay/SmartPlayer.h"
#include "game/autoplay/ShopView.h"

void SmartPlayer::OnSceneStarted() {
    shopRound = -1;
    steps = 0;
    rerolls = 0;
}

void SmartPlayer::NoticeNewShop(const ShopView& view) {
    if (view.round == shopRound) return;
    shopRound = view.round;
    steps = 0;
    rerolls = 0;
}

// Seats are copied in order, one entry each, so a position in these lists names the same seat in
// the view.
ShopPlanner::Situation SmartPlayer::SituationOf(const ShopView& view) const {
    ShopPlanner::Situation s;
    for (const ShopView::Seat& seat : view.offer) s.offer.push_back(seat.type);
    for (const ShopView::Seat& seat : view.bench) s.bench.push_back(seat.type);
    s.cash = view.cash;
    s.round = view.round;
    s.requirements = view.requirements;
    s.counted = view.counted;
    s.sellPrice = view.sellPrice;
    s.canSell = view.sellArea.has_value();
    s.canReroll = view.reroll.has_value();
    s.rerolls = rerolls;
    s.mayAppear = view.mayAppear;
    return s;
}

int SmartPlayer::ChoosePromptedBuy(const ShopView& view) {
    NoticeNewShop(view);
    ShopPlanner::Situation s = SituationOf(view);
    s.mustBuy = true;
    ShopPlanner::Move move = planner.Next(s);
    // Even with mustBuy set, an answer of another kind is not used: the first affordable offer
    // replaces it.
    return move.kind == ShopPlanner::Move::Kind::Buy ? move.index : FirstAffordable(view);
}

void SmartPlayer::PlayShop(const ShopView& view) {
    NoticeNewShop(view);
    ShopPlanner::Move move = planner.Next(SituationOf(view));
    // End is tested first and so is not counted. Moves 1 to 30 are played; a 31st is turned into
    // End.
    if (move.kind != ShopPlanner::Move::Kind::End && ++steps > MAX_STEPS_PER_SHOP)
        move = {ShopPlanner::Move::Kind::End};
    switch (move.kind) {
        case ShopPlanner::Move::Kind::Buy: Buy(view, move.index); break;
        case ShopPlanner::Move::Kind::Sell: Sell(view, move.index); break;
        case ShopPlanner::Move::Kind::Reorder: Reorder(view, move.index, move.to); break;
        case ShopPlanner::Move::Kind::Reroll:
            ++rerolls;
            Reroll(view);
            break;
        case ShopPlanner::Move::Kind::End: EndPhase(view); break;
    }
}
