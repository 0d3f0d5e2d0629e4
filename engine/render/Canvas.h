#pragma once
// A screen-space canvas: renderers under it are drawn over every camera's
// picture, in hierarchy order, in canvas units (one screen pixel each,
// origin at the screen's centre, y up). Canvases sort among themselves by
// sortingOrder.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class Canvas : public Component {
public:
    COMPONENT_TYPE(Canvas)
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;

    // The canvas above (or on) the object, or null.
    static Canvas* Of(const GameObject& object);
    // Canvas space -> screen pixels (bottom-left origin).
    static Vec2 CanvasToScreen(Vec2 canvas);
    static Vec2 ScreenToCanvas(Vec2 screen);

    void Reflect(Reflector& r) override;
};
