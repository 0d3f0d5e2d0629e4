/*
 * Ends each shop at once; prompted purchases go to the first affordable juror.
 */
#include "game/autoplay/PassPlayer.h"
#include "game/autoplay/ShopView.h"

void PassPlayer::PlayShop(const ShopView& view) { EndPhase(view); }

int PassPlayer::ChoosePromptedBuy(const ShopView& view) { return FirstAffordable(view); }
