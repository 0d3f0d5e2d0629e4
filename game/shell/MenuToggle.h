#pragma once
// An on/off box of the pause menu: its BoxCollider2D takes the pointer and
// its `tick` object shows while it is on.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class SpriteRenderer;

class MenuToggle : public Component {
public:
    COMPONENT_TYPE(MenuToggle)

    Ref<GameObject> tick;
    Ref<SpriteRenderer> face;
    Color normalColor = Color::White();
    Color hoverColor = Color::White();

    bool Contains(Vec2 world) const;
    void Show(bool on, bool hover);
    void Reflect(Reflector& r) override;
};
