/*
 * Measures acts and game time since the milestone last changed; seeing the same one again resets
 * neither, and exceeding either limit alone exhausts the patience.
 */
#include "game/autoplay/Patience.h"
#include <fmt/format.h>

void Patience::See(const std::string& seen, double now) {
    if (seen == milestone) return;
    milestone = seen;
    since = now;
    acts = 0;
}

bool Patience::Exhausted(double now) const { return acts > MAX_ACTS || now - since > MAX_SECONDS; }

std::string Patience::Reason(double now) const {
    return fmt::format("the game stopped reacting: {} acts and {:.0f} s of game time at {} without getting further",
                       acts, now - since, milestone);
}
