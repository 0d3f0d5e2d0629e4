/*
 * Builds the points of a closed ellipse and hands them to the line renderer found in Start.
 * Nothing redraws it later, so a change to radii, segments or width shows after another DrawCircle
 * call.
 */
#include "game/presentation/CircularLineRenderer.h"
#include <cmath>
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(CircularLineRenderer);

void CircularLineRenderer::Reflect(Reflector& r) {
    r.Field("segments", segments, NumberRange{1, 10000});
    r.Field("width", width, NON_NEGATIVE);
    r.Field("radii", radii);
}

void CircularLineRenderer::Start() {
    lineRenderer = GetComponent<LineRenderer>();
    DrawCircle();
}

void CircularLineRenderer::DrawCircle() {
    LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    line->useWorldSpace = false;
    line->width = width;
    std::vector<Vec3> points;
    if (segments >= 1) {
        points.reserve(size_t(segments) + 1);
        // The last index is included to close the line: 4 segments give five points, at 0, 90,
        // 180, 270 and 360 degrees.
        for (int i = 0; i <= segments; ++i) {
            // In double, so the closing point lands on the first one.
            double a = double(i) * 360.0 / double(segments) * (M_PI / 180.0);
            points.emplace_back(radii.x * float(std::sin(a)), radii.y * float(std::cos(a)), 0.f);
        }
    }
    line->SetPositions(std::move(points));
}
