#include "engine/render/Canvas.h"

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(Canvas);

namespace {
// Every canvas in creation order, which is also their order on an object:
// asked for every image's placement, a walk up the parents asking each for
// its components was much of a headless frame.
std::vector<Canvas*>& Instances() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() { Instances().push_back(this); }
Canvas::~Canvas() { std::erase(Instances(), this); }

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        for (Canvas* canvas : Instances())
            if (canvas->Alive() && &canvas->gameObject() == &t->gameObject()) return canvas;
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
