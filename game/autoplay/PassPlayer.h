#pragma once
// The player that only does what it must: it buys the juror a prompt asks
// for (the first it can pay), drags as the prompt asks, and otherwise ends
// every shop as soon as the end-phase button can be pressed.
#include "game/autoplay/AutoPlayer.h"

class PassPlayer : public AutoPlayer {
protected:
    void PlayShop(const ShopView& view) override;
    int ChoosePromptedBuy(const ShopView& view) override;
};
