#pragma once
// The player that plays to win: in the shop it follows its planner step by
// step — buying, selling onto the sell area, rerolling and dragging the
// jury into its best order — looking again after every step, and ends the
// phase when the planner has nothing left to do.
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/ShopPlanner.h"

class SmartPlayer : public AutoPlayer {
public:
    // After this many steps in one shop the player ends it: a safeguard that a sound plan never reaches.
    static constexpr int MAX_STEPS_PER_SHOP = 30;

protected:
    void PlayShop(const ShopView& view) override;
    int ChoosePromptedBuy(const ShopView& view) override;
    void OnSceneStarted() override;

private:
    ShopPlanner::Situation SituationOf(const ShopView& view) const;
    void NoticeNewShop(const ShopView& view);

    ShopPlanner planner;
    int shopRound = -1;
    int steps = 0;
    int rerolls = 0;
};
