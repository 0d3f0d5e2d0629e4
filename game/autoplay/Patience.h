#pragma once
// How long a built-in player keeps trying when the game no longer moves on.
// The game moves on when the player sees a new milestone: another scene,
// another round of the shop, another tutorial prompt. A player that has
// acted too often, or waited too long, since the last one gives up, so a
// game that stopped answering ends the run instead of looping for ever.
#include <string>

class Patience {
public:
    // A shop of the smart player, the busiest, takes a few dozen acts.
    static constexpr int MAX_ACTS = 100;
    // The longest stretch between milestones (a trial and the next meta
    // phase, the intro's scroll) is well under a minute and a half.
    static constexpr double MAX_SECONDS = 300;

    // `milestone` names where the game stands; a new one starts afresh.
    void See(const std::string& milestone, double now);
    void Acted() { ++acts; }
    bool Exhausted(double now) const;
    // Why the player gave up, for the one line the run ends with.
    std::string Reason(double now) const;

private:
    std::string milestone;
    double since = 0;
    int acts = 0;
};
