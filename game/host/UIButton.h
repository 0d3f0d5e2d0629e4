#pragma once
// A button of the publisher screens: a press and a release of the primary
// pointer button, both inside the BoxCollider2D on the same object, is a
// click. A click raises onClick (code adds listeners) and then sends the
// scene's bound message, `method`, to the components of `target` (scenes
// bind their buttons to bridge methods such as "back" or "ButtonClickAD").
// A disabled button takes no clicks.
#include <string>
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class UIButton : public Component {
public:
    COMPONENT_TYPE(UIButton)

    Ref<GameObject> target;
    std::string method;
    // The tint of the object's sprite while the button is held down.
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};

    Event<> onClick;

    void Click();
    bool Pressed() const { return pressed; }

    void Update() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    bool PointerInside() const;
    void SetPressed(bool on);

    bool pressed = false;
    Color releasedColor = Color::White();
};
