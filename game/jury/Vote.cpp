#include "game/jury/Vote.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Vote);

void Vote::Reflect(Reflector& r) {}

void Vote::Initialize(bool guilty) { outcome = guilty ? Disposition::Guilty : Disposition::Innocent; }

void Vote::ChangeVote(bool guilty) {}

void Vote::Cleanup() {}
