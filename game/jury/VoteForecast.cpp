/*
 * Runs the jury's voting pass and lays the holdings back onto the bench's seats; the tokens stay
 * in the jury.
 */
#include "game/jury/VoteForecast.h"

namespace VoteForecast {
Result FromVotingPass(RulesJury& jury, const std::vector<bool>& present, Disposition counted) {
    jury.RunVotingPass();
    Result result;
    result.counted = jury.CountVotes(counted);
    std::size_t next = 0;
    for (bool seated : present) {
        // `next` moves only on seated elements: present {true, false, true} gives juror 0, an
        // empty seat, juror 1.
        if (seated && next < jury.jurors.size()) {
            const RulesJuror& juror = jury.jurors[next++];
            result.seats.push_back({juror.VoteOutcome(), juror.NumVotes()});
        } else {
            result.seats.push_back({});
        }
    }
    return result;
}
}  // namespace VoteForecast
