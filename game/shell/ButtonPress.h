#pragma once
// Wooden buttons outside the pause menu (the title's, the collection's): each
// frame they show hover and press under the pointer, and a press that begins
// on one of them is taken by it. The keyboard focus drives the same pointer.
#include <initializer_list>
#include "engine/base/Math.h"

class MenuButton;

namespace ButtonPress {
// The pointer in world units.
Vec2 PointerWorld();
// Shows hover and press on every shown button; the one a press began on
// this frame, or null.
MenuButton* Take(std::initializer_list<MenuButton*> buttons);
}  // namespace ButtonPress
