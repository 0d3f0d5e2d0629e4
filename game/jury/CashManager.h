#pragma once
// The player's cash: never below zero; every change squashes the counter and
// shows the new amount at the smallest point, 0.1 s after the change. Money
// earned and money spent after the starting cash each have their sound,
// placed where the counter is, heard as the number changes.
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class TextRenderer;

class CashManager : public ManagedBehaviour {
public:
    COMPONENT_TYPE(CashManager)

    static inline Ref<CashManager> instance;

    Ref<TextRenderer> cashText;
    Ref<GameObject> animParent;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;

    int Cash() const { return cash; }
    void SetCash(int value);
    void AdjustCash(int amount);
    // Blinks the counter: the player cannot afford something.
    void BlinkCash();

private:
    void PlayCashSound(bool earned);

    int cash = 0;
    bool heard = false;
};
