/*
 * Asks the economy for the price on each call, storing nothing.
 */
#include "game/jury/JurorData.h"
#include "game/jury/Economy.h"

int JurorData::cost() const { return Economy::Get().PriceOf(*this); }
