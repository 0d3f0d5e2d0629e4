/*
 * Ties a menu button's pointer area to its collider and its look to one tint.
 */
#include "game/shell/MenuButton.h"
#include "engine/assets/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MenuButton);

void MenuButton::Reflect(Reflector& r) {
    r.Field("face", face);
    r.Field("normalColor", normalColor);
    r.Field("hoverColor", hoverColor);
    r.Field("pressedColor", pressedColor);
    r.Field("takesFocus", takesFocus);
}

bool MenuButton::Contains(Vec2 world) const {
    const auto* collider = GetComponent<BoxCollider2D>();
    // Without a collider, or while inactive or disabled, the button covers no point.
    return collider && IsActiveAndEnabled() && collider->Bounds().Contains(world);
}

void MenuButton::Show(bool hover, bool pressed) {
    // Pressed wins over hover, as a held button is usually under the pointer too.
    if (SpriteRenderer* f = face.Get()) f->color = pressed ? pressedColor : hover ? hoverColor : normalColor;
}
