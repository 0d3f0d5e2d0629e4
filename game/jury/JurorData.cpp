/*
 * Prices a juror by its trait first, then by rarity.
 */
#include "game/jury/JurorData.h"

int JurorData::cost() const {
    if (special == SpecialTrait::DiesAlways) return DIES_ALWAYS_COST;
    return rare ? RARE_COST : COMMON_COST;
}
