#pragma once
// What the coming trial will count with the bench as it stands: the rules
// jury's voting pass over the bench's jurors, in bench order, from their own
// leanings. The trial's jurors decide and act through the same rule table,
// so the forecast is the count, seat for seat. Cash gained and the traits
// applied after the trial (deaths, summons) never change a vote, so they
// are left out.
#include <vector>
#include "game/jury/JurorData.h"
#include "game/jury/RulesJury.h"
#include "game/jury/VotingRules.h"

namespace VoteForecast {
// The tokens one seat holds after the voting pass.
struct Seat {
    Disposition outcome = Disposition::None;
    int votes = 0;
};

struct Result {
    // One per element of the bench, in its order; an empty seat holds nothing.
    std::vector<Seat> seats;
    // The tokens of the counted kind.
    int counted = 0;
};

// Runs the voting pass of `jury` (fresh, without tokens) and reads it;
// `present[k]` says whether bench element k is a juror of `jury`.
Result FromVotingPass(RulesJury& jury, const std::vector<bool>& present, Disposition counted);

// `bench` is any jury VotingRules accepts (the scene's bench list, a vector
// of rules jurors, ...).
template <class Jury>
Result Of(const Jury& bench, Disposition counted) {
    RulesJury jury;
    std::vector<bool> present;
    for (const auto& element : bench) {
        auto member = VotingRules::detail::MemberOf(element);
        present.push_back(member != nullptr);
        if (!member) continue;
        jury.jurors.emplace_back(member->Data());
        jury.jurors.back().disposition = static_cast<Disposition>(member->disposition);
    }
    return FromVotingPass(jury, present, counted);
}
}  // namespace VoteForecast
