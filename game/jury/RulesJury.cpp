/*
 * Plays a trial on the plain-data bench in one call. RunTrial runs the voting pass, reads the
 * holdings and the count, clears the tokens and then, unless it was the last trial, settles deaths
 * and summons. Votes are decided by VotingRules, actions and traits by RuleTable; the methods here
 * only carry out the resulting steps on `jurors`. Each hook is tested before it is called, so an
 * empty one is simply passed over.
 */
#include "game/jury/RulesJury.h"

#include <algorithm>
#include <utility>
#include "game/jury/RuleTable.h"
#include "game/jury/VotingRules.h"

RulesJury::RulesJury(Hooks hooks_) : hooks(std::move(hooks_)) {}

bool RulesJury::AddJuror(const JurorData& type) {
    if (int(jurors.size()) >= JuryLimits::BENCH_CAPACITY) return false;
    jurors.emplace_back(type);
    return true;
}

// Types past the seventh are ignored, and surplus jurors leave from the right end. The pointers
// that are used must not be null, as each is dereferenced.
void RulesJury::Reseat(const std::vector<const JurorData*>& types) {
    const size_t seats = std::min(types.size(), size_t(JuryLimits::BENCH_CAPACITY));
    while (jurors.size() > seats) jurors.pop_back();
    for (size_t i = 0; i < seats; ++i) {
        if (i < jurors.size())
            jurors[i].Reseat(*types[i]);
        else
            jurors.emplace_back(*types[i]);
    }
}

void RulesJury::RunVotingPass() {
    // Decisions are taken one juror at a time, after everything to the left
    // has finished, so each rule sees the effects of earlier actions.
    for (std::size_t i = 0; i < jurors.size(); ++i) {
        Disposition vote = VotingRules::DecidedVote(jurors, jurors[i]);
        if (vote != Disposition::None) CastVote(i, vote);
        AfterVoteAction action = jurors[i].Data().afterVoteAction;
        // The action runs even when no token was cast: an undecided ExtraVote juror passes None,
        // which CastVote turns into one Innocent token.
        if (action != AfterVoteAction::None) PerformAction(i, action, vote);
    }
}

// A juror's whole holding counts under its first token's outcome. Counting None gives 0, since
// only jurors without tokens have that outcome.
int RulesJury::CountVotes(Disposition counted) const {
    int total = 0;
    for (const auto& juror : jurors)
        if (juror.VoteOutcome() == counted) total += juror.NumVotes();
    return total;
}

std::vector<RulesJury::Holding> RulesJury::Holdings() const {
    std::vector<Holding> holdings;
    holdings.reserve(jurors.size());
    for (const auto& juror : jurors) holdings.push_back({juror.Data().id, juror.VoteOutcome(), juror.NumVotes()});
    return holdings;
}

void RulesJury::CleanupVotes() {
    for (auto& juror : jurors) juror.votes.clear();
}

void RulesJury::OnTrialEnded() {
    // Every juror's fate is settled before the bench changes, and summons
    // come after the dead have left, as on the scene bench.
    std::vector<const JurorData*> summoned;
    std::vector<RulesJuror> survivors;
    for (auto& juror : jurors) {
        if (RuleTable::TraitOf(juror.Data().special).summonsSkeleton && hooks.findJurorType)
            if (const JurorData* skeleton = hooks.findJurorType(juror.Data().skeleton)) summoned.push_back(skeleton);
        if (!Dies(juror)) survivors.push_back(std::move(juror));
    }
    jurors = std::move(survivors);
    // A bench of seven with two summoners and one death keeps six, so the first skeleton takes the
    // last seat and AddJuror refuses the second.
    for (const JurorData* skeleton : summoned) AddJuror(*skeleton);
}

RulesJury::TrialResult RulesJury::RunTrial(int requiredVotes, Disposition counted, bool lastTrial) {
    RunVotingPass();
    TrialResult result;
    // Holdings and count have to be read before CleanupVotes empties the tokens they are made
    // from.
    result.holdings = Holdings();
    result.counted = CountVotes(counted);
    result.success = result.counted >= requiredVotes;
    CleanupVotes();
    if (!lastTrial) OnTrialEnded();
    return result;
}

void RulesJury::CastVote(std::size_t index, Disposition vote) {
    Disposition token = VotingRules::TokenKind(vote);
    jurors[index].votes.push_back(token);
    if (hooks.onVoteCast) hooks.onVoteCast(index, token);
}

void RulesJury::ChangeVotes(std::size_t index, Disposition outcome) {
    for (auto& token : jurors[index].votes) token = VotingRules::TokenKind(outcome);
}

// The recursion ends because only EveryoneToTheLeft repeats actions, and it reaches indices
// strictly below `index`. For example, a DoubleActivate at 1 with an ExtraVote juror holding one
// Guilty token at 0 repeats that action with Guilty, leaving it two.
void RulesJury::PerformAction(std::size_t index, AfterVoteAction action, Disposition vote) {
    RuleTable::ActionRule rule = RuleTable::ActionOf(action);
    RuleTable::Span reached = RuleTable::Reached(rule.reach, index);
    // Nested actions (a DoubleActivate further left) run in full before the next juror's.
    for (std::size_t i = reached.first; i < reached.last; ++i) {
        const RulesJuror& juror = jurors[i];
        RuleTable::Step step = RuleTable::StepFor(rule.effect, vote, juror.VoteOutcome(), juror.Data().afterVoteAction);
        switch (step.kind) {
            case RuleTable::Step::Kind::Cast: CastVote(i, step.value); break;
            case RuleTable::Step::Kind::ChangeVotes: ChangeVotes(i, step.value); break;
            case RuleTable::Step::Kind::Perform: PerformAction(i, step.action, step.value); break;
            case RuleTable::Step::Kind::AdjustCash:
                if (hooks.adjustCash) hooks.adjustCash(step.cash);
                break;
            case RuleTable::Step::Kind::Nothing: break;
        }
    }
}

bool RulesJury::Dies(const RulesJuror& juror) const {
    // Without a random source every toss is survived.
    return RuleTable::DiesAfterTrial(juror.Data().special,
                                     [this] { return hooks.randomValue ? hooks.randomValue() : 0.f; });
}
