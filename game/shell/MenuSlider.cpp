/*
 * Builds a centred row of pips and translates between a pointer's world x and a number of lit
 * pips. Awake makes as many pips as steps says at that moment, and Show merely recolours them.
 * Awake and ValueAt both measure from the left end given by Width, which keeps the drawn pips and
 * the values under the pointer in line.
 */
#include "game/shell/MenuSlider.h"
#include <algorithm>
#include <cmath>
#include "engine/assets/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/pixel/ArtGrid.h"

REGISTER_COMPONENT(MenuSlider);

void MenuSlider::Reflect(Reflector& r) {
    r.Field("steps", steps);
    r.Field("pipWidth", pipWidth);
    r.Field("pipHeight", pipHeight);
    r.Field("gap", gap);
    r.Field("onColor", onColor);
    r.Field("offColor", offColor);
    r.Field("hoverOnColor", hoverOnColor);
    r.Field("hoverOffColor", hoverOffColor);
    r.Field("sortingOrder", sortingOrder);
    // Clamped after the fields are visited, so a loaded 0 becomes 1 and 250 becomes 100.
    steps = std::clamp(steps, 1, 100);
}

// The last pip has no gap after it: by default 10 pips of 6 and 9 gaps of 2 make 78 art pixels.
float MenuSlider::Width() const { return float(steps * pipWidth + (steps - 1) * gap) * ArtGrid::PIXEL; }

void MenuSlider::Awake() {
    const Sprite* solid = Sprites::Find("solid");
    const float left = -Width() * 0.5f;
    for (int i = 0; i < steps; ++i) {
        GameObject* pip = World::CreateObject("Pip" + std::to_string(i), &transform());
        // This is the pip's centre: by default 3 art pixels from the left end for pip 0 and 11 for
        // pip 1.
        const float x = left + (float(i * (pipWidth + gap)) + float(pipWidth) * 0.5f) * ArtGrid::PIXEL;
        pip->transform().SetLocalPosition({x, 0, 0});
        pip->transform().SetLocalScale({float(pipWidth), float(pipHeight), 1});
        auto* sprite = pip->AddComponent<SpriteRenderer>();
        sprite->sprite = solid;
        sprite->sortingLayerName = "Cursor";
        sprite->sortingOrder = sortingOrder;
        pips.emplace_back(sprite);
    }
}

bool MenuSlider::Contains(Vec2 world) const {
    const auto* collider = GetComponent<BoxCollider2D>();
    return collider && IsActiveAndEnabled() && collider->Bounds().Contains(world);
}

int MenuSlider::ValueAt(float worldX) const {
    // Pip i owns its width and the gap after it: touching it gives i + 1.
    const float fromLeft = worldX - (transform().Position().x - Width() * 0.5f);
    if (fromLeft < 0) return 0;
    const float pitch = float(pipWidth + gap) * ArtGrid::PIXEL;
    // With a pitch of 8 art pixels, a pointer 17 from the left gives floor(2.125) + 1 = 3; beyond
    // the last pip the clamp holds it at steps.
    return std::clamp(int(std::floor(fromLeft / pitch)) + 1, 0, steps);
}

void MenuSlider::Show(int value, bool hover) {
    for (size_t i = 0; i < pips.size(); ++i) {
        if (SpriteRenderer* pip = pips[i].Get()) {
            // A value of 3 lights pips 0, 1 and 2; 0 lights none.
            const bool on = int(i) < value;
            pip->color = on ? (hover ? hoverOnColor : onColor) : (hover ? hoverOffColor : offColor);
        }
    }
}
