/*
 * Finds the canvas an object belongs to by walking up its transforms, and converts between canvas
 * and screen space by shifting by half the screen size.
 */
#include "engine/render/Canvas.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(Canvas);

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) {
    // On a 1920 x 1080 screen, canvas (0, 0) becomes pixel (960, 540).
    return {canvas.x + Screen::Width() * 0.5f, canvas.y + Screen::Height() * 0.5f};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
    return {screen.x - Screen::Width() * 0.5f, screen.y - Screen::Height() * 0.5f};
}

void Canvas::Reflect(Reflector& r) { r.Field("sortingOrder", sortingOrder); }
