#include "game/jury/JurorInteractable.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/jury/BenchArea.h"
#include "game/jury/VotingRules.h"
#include "game/jury/Vote.h"
#include "game/presentation/JurorAnimController.h"
#include "game/presentation/JurorCard.h"

REGISTER_COMPONENT(JurorInteractable);

namespace {
const JurorData& NoJurorData() {
    static const JurorData none;
    return none;
}

const BenchArea::JurorList& Jury() {
    static const BenchArea::JurorList empty;
    return BenchArea::instance ? BenchArea::instance->Jurors() : empty;
}
}  // namespace

void JurorInteractable::Reflect(Reflector& r) {}

void JurorInteractable::ManagedInitialize() { disposition = Data().disposition; }

void JurorInteractable::ManagedUpdate() {}

const JurorData& JurorInteractable::Data() const { return data ? *data : NoJurorData(); }

JurorAnimController* JurorInteractable::Anim() const { return anim.Get(); }

JurorCard* JurorInteractable::Card() const { return card.Get(); }

void JurorInteractable::SetCard(JurorCard* newCard) { card = newCard; }

Disposition JurorInteractable::VoteOutcome() const {
    return VotingRules::VoteOutcome(votes, [](const Ref<Vote>& v) { return v ? v->Outcome() : Disposition::None; });
}

int JurorInteractable::NumVotes() const { return VotingRules::NumVotes(votes); }

JurorInteractable* JurorInteractable::GetLeftJuror() const { return VotingRules::GetLeftJuror(Jury(), *this); }

Disposition JurorInteractable::GetLeftJurorVote() const { return VotingRules::GetLeftJurorVote(Jury(), *this); }

bool JurorInteractable::MajorityIsInnocent() const { return VotingRules::MajorityIsInnocent(Jury(), *this); }

Disposition JurorInteractable::DetermineUncertainVote() const {
    return VotingRules::DetermineUncertainVote(Jury(), *this);
}

Sequence JurorInteractable::VoteSequence() { co_return; }

Sequence JurorInteractable::CastVote(Disposition vote) { co_return; }

Sequence JurorInteractable::PostVoteActionSequence(AfterVoteAction action, Disposition vote) { co_return; }

void JurorInteractable::ChangeVotes(Disposition outcome) {}

void JurorInteractable::CleanupVotes() {}

void JurorInteractable::OnTrialEnded() {}

void JurorInteractable::OnDragEnd() {}

void JurorInteractable::ConfigureForBuyPhase(std::function<void(JurorInteractable*)> buyCallback) {}
