#pragma once
// Draws an ellipse with the object's line renderer on the first frame:
// segments + 1 points in local space, from the top (0, radii.y) clockwise
// back to the top.
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class LineRenderer;

class CircularLineRenderer : public ManagedBehaviour {
public:
    COMPONENT_TYPE(CircularLineRenderer)

    int segments = 360;
    float width = 0.01f;  // world units; one art pixel
    Vec2 radii{1, 1};
    Ref<LineRenderer> lineRenderer;

    // With fewer than one segment the line is emptied.
    void DrawCircle();

    void Start() override;
    void Reflect(Reflector& r) override;
};
