/*
 * Maps the pointer into the world and gives a set of buttons their hover and press looks for the
 * frame. Callers pass their buttons to Take each frame and act on the one it returns.
 */
#include "game/shell/ButtonPress.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/shell/MenuButton.h"

namespace ButtonPress {

Vec2 PointerWorld() {
    const Camera* camera = Camera::Main();
    // Without a main camera the screen position is returned unconverted.
    return camera ? camera->ScreenToWorldPoint(Vec3(Input::MousePosition())).XY() : Input::MousePosition();
}

MenuButton* Take(std::initializer_list<MenuButton*> buttons) {
    const Vec2 pointer = PointerWorld();
    MenuButton* pressed = nullptr;
    for (MenuButton* button : buttons) {
        if (!button || !button->gameObject().ActiveInHierarchy()) continue;
        const bool over = button->Contains(pointer);
        button->Show(over, over && Input::GetMouseButton(0));
        // Where buttons overlap, the last one in the list wins.
        if (over && Input::GetMouseButtonDown(0)) pressed = button;
    }
    return pressed;
}

}  // namespace ButtonPress
