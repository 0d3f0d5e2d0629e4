#include "game/jury/CashManager.h"
#include <algorithm>
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(CashManager);

void CashManager::Reflect(Reflector& r) {}

void CashManager::ManagedInitialize() {
    instance = this;
    AdjustCash(STARTING_CASH);
}

void CashManager::SetCash(int value) { cash = value; }

void CashManager::AdjustCash(int amount) { SetCash(std::max(0, cash + amount)); }

void CashManager::BlinkCash() {}
