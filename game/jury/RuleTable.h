#pragma once
// What every after-vote action and every end-of-trial trait does, as data:
// whom an action reaches, the one step it takes on each juror it reaches,
// and what a trait does to its juror when a trial ends. The scene's jurors
// (JurorInteractable) and the instant rules jury (RulesJury) both act from
// this table alone; the scene only adds timing, gestures and sound around
// the steps, so the two cannot drift apart.
#include <cstddef>
#include "game/jury/JurorData.h"

namespace RuleTable {
// Whom an action reaches, seen from the acting juror at bench index i.
enum class Reach {
    Nobody,
    Self,               // i
    LeftNeighbour,      // i - 1, when there is one
    EveryoneToTheLeft,  // 0, 1, ..., i - 1, in that order
};

// What an action does to each juror it reaches.
enum class Effect {
    None,
    CastActionVote,  // casts one more token for the action's vote value
    CastOwnOutcome,  // casts one more token for the juror's own outcome
    MakeInnocent,    // every token becomes Innocent
    MakeGuilty,      // every token becomes Guilty
    Flip,            // Innocent tokens become Guilty, any others Innocent
    RepeatAction,    // the juror performs its own action again, with its outcome as the vote value
    GainCash,        // the player's cash rises by CASH_GAINED
};

struct ActionRule {
    Reach reach;
    Effect effect;
};

constexpr int CASH_GAINED = 1;

constexpr ActionRule ActionOf(AfterVoteAction action) {
    switch (action) {
        case AfterVoteAction::ChangeLeftToInnocent: return {Reach::LeftNeighbour, Effect::MakeInnocent};
        case AfterVoteAction::ExtraVote: return {Reach::Self, Effect::CastActionVote};
        case AfterVoteAction::DoubleActivate: return {Reach::EveryoneToTheLeft, Effect::RepeatAction};
        case AfterVoteAction::SwitchAll: return {Reach::EveryoneToTheLeft, Effect::Flip};
        case AfterVoteAction::GainCash: return {Reach::Self, Effect::GainCash};
        case AfterVoteAction::ChangeLeftToGuilty: return {Reach::LeftNeighbour, Effect::MakeGuilty};
        case AfterVoteAction::ForceNeighbourVote: return {Reach::LeftNeighbour, Effect::CastOwnOutcome};
        case AfterVoteAction::None: break;
    }
    return {Reach::Nobody, Effect::None};
}

// The bench indices [first, last) that a reach covers from index `acting`.
struct Span {
    std::size_t first = 0, last = 0;
};

constexpr Span Reached(Reach reach, std::size_t acting) {
    switch (reach) {
        case Reach::Self: return {acting, acting + 1};
        case Reach::LeftNeighbour: return acting > 0 ? Span{acting - 1, acting} : Span{};
        case Reach::EveryoneToTheLeft: return {0, acting};
        case Reach::Nobody: break;
    }
    return {};
}

// One step on one reached juror; both juries carry out exactly these.
struct Step {
    enum class Kind { Nothing, Cast, ChangeVotes, Perform, AdjustCash };
    Kind kind = Kind::Nothing;
    Disposition value = Disposition::None;           // cast for, become, or perform with
    AfterVoteAction action = AfterVoteAction::None;  // Perform: the action to perform
    int cash = 0;                                    // AdjustCash: by how much
};

// The step `effect` takes on a reached juror whose current outcome is
// `outcome` and whose own action is `ownAction`, for an action performed
// with the vote value `vote`.
constexpr Step StepFor(Effect effect, Disposition vote, Disposition outcome, AfterVoteAction ownAction) {
    switch (effect) {
        case Effect::CastActionVote: return {Step::Kind::Cast, vote};
        case Effect::CastOwnOutcome: return {Step::Kind::Cast, outcome};
        case Effect::MakeInnocent: return {Step::Kind::ChangeVotes, Disposition::Innocent};
        case Effect::MakeGuilty: return {Step::Kind::ChangeVotes, Disposition::Guilty};
        case Effect::Flip:
            return {Step::Kind::ChangeVotes,
                    outcome == Disposition::Innocent ? Disposition::Guilty : Disposition::Innocent};
        case Effect::RepeatAction:
            if (ownAction == AfterVoteAction::None) break;
            return {Step::Kind::Perform, outcome, ownAction};
        case Effect::GainCash: return {Step::Kind::AdjustCash, Disposition::None, AfterVoteAction::None, CASH_GAINED};
        case Effect::None: break;
    }
    return {};
}

// What a trait does to its juror when a trial ends (never after the last
// trial of a defendant).
enum class Fate {
    Survives,
    DiesOnAToss,  // dies when a uniform draw in [0, 1] is above DEATH_TOSS_ABOVE
    Dies,
};

struct TraitRule {
    Fate fate;
    bool summonsSkeleton;  // adds a juror of the type's skeleton while the bench has room
};

constexpr float DEATH_TOSS_ABOVE = 0.5f;

constexpr TraitRule TraitOf(SpecialTrait trait) {
    switch (trait) {
        case SpecialTrait::Dies: return {Fate::DiesOnAToss, false};
        case SpecialTrait::DiesAlways: return {Fate::Dies, false};
        case SpecialTrait::SummonSkeleton: return {Fate::Survives, true};
        case SpecialTrait::None:
        case SpecialTrait::CantSell:
        case SpecialTrait::ExtraSell:
        case SpecialTrait::Clone: break;
    }
    return {Fate::Survives, false};
}

// Whether a juror with `trait` dies as a trial ends; `toss` (a uniform draw
// in [0, 1]) is called only for a juror whose fate is a toss.
template <class Toss>
bool DiesAfterTrial(SpecialTrait trait, Toss&& toss) {
    switch (TraitOf(trait).fate) {
        case Fate::Dies: return true;
        case Fate::DiesOnAToss: return toss() > DEATH_TOSS_ABOVE;
        case Fate::Survives: break;
    }
    return false;
}
}  // namespace RuleTable
