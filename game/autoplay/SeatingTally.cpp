/*
 * Replays the voting pass of one seating to count its votes and its cash. Of finds how far the
 * order matches the last one tallied, and Vote builds each later stage as a copy of the stage
 * before it, which Cast and Perform then change. stages[k] is the bench after k jurors have voted;
 * stages[0] is never written and stays empty. The stages outlive the call, so one object gains
 * from being asked about similar orders in a row.
 */
#include "game/autoplay/SeatingTally.h"
#include <algorithm>
#include <span>
#include "game/jury/RuleTable.h"
#include "game/jury/VotingRules.h"

SeatingTally::Tally SeatingTally::Of(const std::vector<const JurorData*>& order, Disposition counted) {
    const size_t n = std::min(order.size(), SEATS);
    size_t same = 0;
    while (same < std::min(n, known) && order[same] == seated[same]) ++same;
    // With A B C tallied before and A C B asked for now, same is 1, so stages[1] is kept and only
    // stages[2] and stages[3] are rebuilt.
    for (size_t k = same; k < n; ++k) {
        seated[k] = order[k];
        Vote(k);
    }
    // Set even when the order is shorter than the last: a later stage may rest on jurors that have
    // just been replaced.
    known = n;
    const Stage& last = stages[n];
    Tally tally{0, last.cash};
    for (size_t k = 0; k < n; ++k)
        if (last.seats[k].outcome == counted) tally.votes += last.seats[k].tokens;
    return tally;
}

void SeatingTally::Vote(size_t index) {
    // The stage after this juror starts as the one before it, with the juror
    // sitting down as new.
    Stage& stage = stages[index + 1];
    stage = stages[index];
    const JurorData& type = *seated[index];
    stage.seats[index] = Seat{&type, type.disposition, Disposition::None, 0};
    // The bench ends with the voting juror itself, so no seat to its right can sway the vote.
    std::span<const Seat> bench(stage.seats.data(), index + 1);
    Disposition vote = VotingRules::DecidedVote(bench, stage.seats[index]);
    if (vote != Disposition::None) Cast(stage.seats[index], vote);
    if (type.afterVoteAction != AfterVoteAction::None) Perform(stage, index, type.afterVoteAction, vote);
}

void SeatingTally::Cast(Seat& seat, Disposition vote) {
    // A second token raises the count but leaves the outcome the first one set.
    if (seat.tokens++ == 0) seat.outcome = VotingRules::TokenKind(vote);
}

// A Perform step calls this again from the seat it reached, on the same stage, so what the inner
// action changes is seen by the seats still to come in the outer loop.
void SeatingTally::Perform(Stage& stage, size_t index, AfterVoteAction action, Disposition vote) {
    RuleTable::ActionRule rule = RuleTable::ActionOf(action);
    RuleTable::Span reached = RuleTable::Reached(rule.reach, index);
    for (size_t i = reached.first; i < reached.last; ++i) {
        Seat& seat = stage.seats[i];
        RuleTable::Step step = RuleTable::StepFor(rule.effect, vote, seat.outcome, seat.data->afterVoteAction);
        switch (step.kind) {
            case RuleTable::Step::Kind::Cast: Cast(seat, step.value); break;
            case RuleTable::Step::Kind::ChangeVotes:
                // A seat without tokens is passed over, which keeps its outcome at None.
                if (seat.tokens > 0) seat.outcome = VotingRules::TokenKind(step.value);
                break;
            case RuleTable::Step::Kind::Perform: Perform(stage, i, step.action, step.value); break;
            case RuleTable::Step::Kind::AdjustCash: stage.cash += step.cash; break;
            case RuleTable::Step::Kind::Nothing: break;
        }
    }
}
