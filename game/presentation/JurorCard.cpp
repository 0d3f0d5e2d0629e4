#include "game/presentation/JurorCard.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(JurorCard);

void JurorCard::Reflect(Reflector& r) {}

void JurorCard::Start() {}

void JurorCard::ManagedUpdate() {}

void JurorCard::DisplayData(const JurorData& data) {}

void JurorCard::SetActionBadgePulsing(bool pulsing) {}
