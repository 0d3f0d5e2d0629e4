#include "game/jury/JurorData.h"

namespace {
constexpr NamedValue<Disposition> DISPOSITION_NAMES[] = {
    {Disposition::None, "None"},
    {Disposition::Guilty, "Guilty"},
    {Disposition::Innocent, "Innocent"},
    {Disposition::Uncertain, "Uncertain"},
};

constexpr NamedValue<DecisionMethod> DECISION_METHOD_NAMES[] = {
    {DecisionMethod::Normal, "Normal"},
    {DecisionMethod::OppositeOfLeft, "OppositeOfLeft"},
    {DecisionMethod::SameAsLeft, "SameAsLeft"},
    {DecisionMethod::WithMajority, "WithMajority"},
    {DecisionMethod::AgainstMajority, "AgainstMajority"},
};

constexpr NamedValue<AfterVoteAction> AFTER_VOTE_ACTION_NAMES[] = {
    {AfterVoteAction::None, "None"},
    {AfterVoteAction::ChangeLeftToInnocent, "ChangeLeftToInnocent"},
    {AfterVoteAction::ExtraVote, "ExtraVote"},
    {AfterVoteAction::DoubleActivate, "DoubleActivate"},
    {AfterVoteAction::SwitchAll, "SwitchAll"},
    {AfterVoteAction::GainCash, "GainCash"},
    {AfterVoteAction::ChangeLeftToGuilty, "ChangeLeftToGuilty"},
    {AfterVoteAction::ForceNeighbourVote, "ForceNeighbourVote"},
};

constexpr NamedValue<SpecialTrait> SPECIAL_TRAIT_NAMES[] = {
    {SpecialTrait::None, "None"},
    {SpecialTrait::Dies, "Dies"},
    {SpecialTrait::CantSell, "CantSell"},
    {SpecialTrait::ExtraSell, "ExtraSell"},
    {SpecialTrait::SummonSkeleton, "SummonSkeleton"},
    {SpecialTrait::DiesAlways, "DiesAlways"},
    {SpecialTrait::Clone, "Clone"},
};
}  // namespace

std::span<const NamedValue<Disposition>> ValueNames(Disposition) { return DISPOSITION_NAMES; }
std::span<const NamedValue<DecisionMethod>> ValueNames(DecisionMethod) { return DECISION_METHOD_NAMES; }
std::span<const NamedValue<AfterVoteAction>> ValueNames(AfterVoteAction) { return AFTER_VOTE_ACTION_NAMES; }
std::span<const NamedValue<SpecialTrait>> ValueNames(SpecialTrait) { return SPECIAL_TRAIT_NAMES; }

int JurorData::cost() const {
    if (special == SpecialTrait::DiesAlways) return DIES_ALWAYS_COST;
    return rare ? RARE_COST : COMMON_COST;
}
