/*
 * Polls the pointer each frame and keeps one piece of state, pressed, between the press and the
 * release. A press inside the collider sets it and tints the sprite; a release clears it and
 * clicks only if the pointer is still inside. Click runs the code listeners before the scene's
 * bound message.
 */
#include "game/host/UIButton.h"
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/ManagedBehaviour.h"

REGISTER_COMPONENT(UIButton);

void UIButton::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("method", method);
    r.Field("pressedColor", pressedColor);
}

void UIButton::Update() {
    // The scene takes no clicks while the game is paused behind its menu.
    if (ManagedBehaviour::PauseAll().True()) return;
    if (Input::GetMouseButtonDown(0) && PointerInside()) SetPressed(true);
    if (!Input::GetMouseButtonUp(0) || !pressed) return;
    SetPressed(false);
    if (PointerInside()) Click();
}

void UIButton::OnDisable() { SetPressed(false); }

void UIButton::Click() {
    onClick.Raise();
    if (method.empty()) return;
    // Looked up after onClick has run, because a listener may have destroyed or hidden the target.
    GameObject* receiver = target.Get();
    if (!receiver || !receiver->ActiveInHierarchy()) return;
    // Index loop: a handler may add components or load a scene.
    for (size_t i = 0; i < receiver->Components().size(); ++i) {
        Component* component = receiver->Components()[i].get();
        if (component->Alive()) component->OnMessage(method);
    }
}

bool UIButton::PointerInside() const {
    auto* collider = GetComponent<BoxCollider2D>();
    Camera* camera = Camera::Main();
    if (!collider || !collider->Enabled() || !camera) return false;
    Vec3 world = camera->ScreenToWorldPoint(Vec3(Input::MousePosition()));
    return collider->Bounds().Contains(world.XY());
}

void UIButton::SetPressed(bool on) {
    // Keeps a repeated press from saving the tinted colour as releasedColor. White pressed once
    // becomes 0.75 grey and returns to white; saved twice, it would stay grey.
    if (pressed == on) return;
    pressed = on;
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    if (on) {
        releasedColor = sprite->color;
        sprite->color = releasedColor * pressedColor;
    } else {
        sprite->color = releasedColor;
    }
}
