#include "game/jury/SellArea.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SellArea);

void SellArea::Reflect(Reflector& r) {}

void SellArea::ManagedInitialize() { instance = this; }

void SellArea::ManagedUpdate() {}

void SellArea::SellJuror(JurorInteractable* juror) {}

void SellArea::CamShake() {}
