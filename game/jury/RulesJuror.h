#pragma once
// One juror of the instant rules jury: its type, its leaning and the outcomes
// of the tokens it holds, with nothing to draw or animate.
#include <vector>
#include "game/jury/JurorData.h"
#include "game/jury/VotingRules.h"

struct RulesJuror {
    explicit RulesJuror(const JurorData& type) : data(&type), disposition(type.disposition) {}

    // Not owned: the roster outlives every jury made from it.
    const JurorData* data;
    Disposition disposition;
    // One entry per token, Guilty or Innocent.
    std::vector<Disposition> votes;

    // A juror of `type` in this seat, as if new, keeping the token storage.
    void Reseat(const JurorData& type) {
        std::vector<Disposition> tokens = std::move(votes);
        tokens.clear();
        *this = RulesJuror(type);
        votes = std::move(tokens);
    }

    const JurorData& Data() const { return *data; }
    Disposition VoteOutcome() const { return VotingRules::VoteOutcome(votes); }
    int NumVotes() const { return VotingRules::NumVotes(votes); }
};
