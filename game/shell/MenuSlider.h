#pragma once
// A volume bar of the pause menu: `steps` pips in a row over the
// BoxCollider2D of its object, lit up to the value. Pressing or dragging
// along the bar sets the value where the pointer is (left of the first pip
// is 0). The pips are made when the slider wakes, from the "solid" sprite.
#include <vector>
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class SpriteRenderer;

class MenuSlider : public Component {
public:
    COMPONENT_TYPE(MenuSlider)

    int steps = 10;
    // In art pixels.
    int pipWidth = 6, pipHeight = 10, gap = 2;
    Color onColor = Color::White();
    Color offColor{0.2f, 0.2f, 0.2f, 1};
    Color hoverOnColor = Color::White();
    Color hoverOffColor{0.3f, 0.3f, 0.3f, 1};
    int sortingOrder = 0;

    bool Contains(Vec2 world) const;
    // The value for a pointer at this world x (clamped to 0 .. steps).
    int ValueAt(float worldX) const;
    void Show(int value, bool hover);

    void Reflect(Reflector& r) override;
    void Awake() override;

private:
    float Width() const;  // world units, all pips and gaps
    std::vector<Ref<SpriteRenderer>> pips;
};
