#include "game/jury/BenchArea.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/jury/JurorInteractable.h"

REGISTER_COMPONENT(BenchArea);

void BenchArea::Reflect(Reflector& r) {}

void BenchArea::ManagedInitialize() { instance = this; }

void BenchArea::ManagedUpdate() {}

JurorInteractable* BenchArea::SpawnJuror(TemplateRef templ) { return nullptr; }

void BenchArea::UpdateJurorPositions(JurorInteractable* currentDraggingJuror, bool immediate) {}

void BenchArea::UpdateJurorOrder(JurorInteractable* currentDraggingJuror) {}

void BenchArea::RemoveMissingJurors() {}

void BenchArea::TraceIfChanged() {}
