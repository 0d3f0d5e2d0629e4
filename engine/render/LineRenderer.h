#pragma once
// A polyline of `width` world units through `positions` (world space, or the
// object's local space when useWorldSpace is false), closed when `loop`.
#include <vector>
#include "engine/render/Renderer.h"

class LineRenderer : public Renderer {
public:
    COMPONENT_TYPE(LineRenderer)

    std::vector<Vec3> positions;
    float width = 0.04f;
    Color color = Color::White();
    bool loop = false;
    bool useWorldSpace = true;

    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void Draw(DrawContext& context) override;
    bool GetWorldBounds(WorldBounds& out) const override;
    void Reflect(Reflector& r) override;
};
