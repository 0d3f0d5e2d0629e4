#pragma once
// The bench's seats said at all times ("陪审席 5/7"), in red once every seat
// is taken; it flashes when a buy is refused because the bench is full.
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class TextRenderer;

class BenchSeatCounter : public ManagedBehaviour {
public:
    COMPONENT_TYPE(BenchSeatCounter)

    static inline Ref<BenchSeatCounter> instance;

    Ref<TextRenderer> seatText;
    // Flashed as a whole (the words and their plate).
    Ref<GameObject> group;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void ManagedUpdate() override;

    void Flash();

private:
    void Show(int seated);
    int shown = -1;
};
