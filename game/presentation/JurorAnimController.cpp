/*
 * Accepts the juror animation calls without animating: most methods do nothing, there is no
 * sorting group to hand out, and the vote sequence finishes without waiting. Only dispositionShown
 * is remembered, and immediate makes no difference to it.
 */
#include "game/presentation/JurorAnimController.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(JurorAnimController);

void JurorAnimController::Reflect(Reflector& r) {}

::SortingGroup* JurorAnimController::SortingGroup() const { return nullptr; }

void JurorAnimController::ManagedUpdate() {}

void JurorAnimController::SetLook(std::string_view look) {}

void JurorAnimController::SetHandsShown(bool shown) {}

void JurorAnimController::SetTrigger(std::string_view trigger) {}

Sequence JurorAnimController::VoteAnimationSequence(Disposition vote, bool deliberate) { co_return; }

void JurorAnimController::SetDispositionShown(bool shown, bool immediate) { dispositionShown = shown; }

void JurorAnimController::ShowDispositionType(Disposition disposition) {}
