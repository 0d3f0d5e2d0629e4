/*
 * Tests whether a point hits the box and draws the state it is handed; it stores no on/off value,
 * so the caller passes the current one to Show.
 */
#include "game/shell/MenuToggle.h"
#include "engine/assets/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MenuToggle);

void MenuToggle::Reflect(Reflector& r) {
    r.Field("tick", tick);
    r.Field("face", face);
    r.Field("normalColor", normalColor);
    r.Field("hoverColor", hoverColor);
}

bool MenuToggle::Contains(Vec2 world) const {
    const auto* collider = GetComponent<BoxCollider2D>();
    // A missing collider, or an inactive or disabled component, means no hit.
    return collider && IsActiveAndEnabled() && collider->Bounds().Contains(world);
}

void MenuToggle::Show(bool on, bool hover) {
    if (GameObject* t = tick.Get()) t->SetActive(on);
    if (SpriteRenderer* f = face.Get()) f->color = hover ? hoverColor : normalColor;
}
