#include "game/jury/JurorData.h"

namespace {
constexpr EnumName<Disposition> DISPOSITION_NAMES[] = {
    {Disposition::None, "None"},
    {Disposition::Guilty, "Guilty"},
    {Disposition::Innocent, "Innocent"},
    {Disposition::Uncertain, "Uncertain"},
};

constexpr EnumName<DecisionMethod> DECISION_METHOD_NAMES[] = {
    {DecisionMethod::Normal, "Normal"},
    {DecisionMethod::OppositeOfLeft, "OppositeOfLeft"},
    {DecisionMethod::SameAsLeft, "SameAsLeft"},
    {DecisionMethod::WithMajority, "WithMajority"},
    {DecisionMethod::AgainstMajority, "AgainstMajority"},
};

constexpr EnumName<AfterVoteAction> AFTER_VOTE_ACTION_NAMES[] = {
    {AfterVoteAction::None, "None"},
    {AfterVoteAction::ChangeLeftToInnocent, "ChangeLeftToInnocent"},
    {AfterVoteAction::ExtraVote, "ExtraVote"},
    {AfterVoteAction::DoubleActivate, "DoubleActivate"},
    {AfterVoteAction::SwitchAll, "SwitchAll"},
    {AfterVoteAction::GainCash, "GainCash"},
    {AfterVoteAction::ChangeLeftToGuilty, "ChangeLeftToGuilty"},
    {AfterVoteAction::ForceNeighbourVote, "ForceNeighbourVote"},
};

constexpr EnumName<SpecialTrait> SPECIAL_TRAIT_NAMES[] = {
    {SpecialTrait::None, "None"},
    {SpecialTrait::Dies, "Dies"},
    {SpecialTrait::CantSell, "CantSell"},
    {SpecialTrait::ExtraSell, "ExtraSell"},
    {SpecialTrait::SummonSkeleton, "SummonSkeleton"},
    {SpecialTrait::DiesAlways, "DiesAlways"},
    {SpecialTrait::Clone, "Clone"},
};
}  // namespace

std::span<const EnumName<Disposition>> EnumNames(Disposition) { return DISPOSITION_NAMES; }
std::span<const EnumName<DecisionMethod>> EnumNames(DecisionMethod) { return DECISION_METHOD_NAMES; }
std::span<const EnumName<AfterVoteAction>> EnumNames(AfterVoteAction) { return AFTER_VOTE_ACTION_NAMES; }
std::span<const EnumName<SpecialTrait>> EnumNames(SpecialTrait) { return SPECIAL_TRAIT_NAMES; }

int JurorData::cost() const {
    if (special == SpecialTrait::DiesAlways) return DIES_ALWAYS_COST;
    return rare ? RARE_COST : COMMON_COST;
}
