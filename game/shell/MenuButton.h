#pragma once
// A button of the pause menu: the BoxCollider2D on its object is where it
// takes the pointer; its face sprite is tinted for rest, hover and press.
// The menu drives it (it has no per-frame work of its own).
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class SpriteRenderer;

class MenuButton : public Component {
public:
    COMPONENT_TYPE(MenuButton)

    Ref<SpriteRenderer> face;
    Color normalColor = Color::White();
    Color hoverColor = Color::White();
    Color pressedColor = Color::White();
    // Outside the pause menu the keyboard focus reaches it (the title's and
    // the collection's buttons); the pause menu lists its own.
    bool takesFocus = false;

    // The world point lies on the button.
    bool Contains(Vec2 world) const;
    void Show(bool hover, bool pressed);
    void Reflect(Reflector& r) override;
};
