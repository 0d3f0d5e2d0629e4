#include "game/pixel/ReferenceResolutionSetter.h"

#include <cmath>
#include "engine/render/DebugLines.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(ReferenceResolutionSetter);

namespace {
// To the nearest integer, ties to the even neighbour (the default rounding mode).
int RoundEven(float v) { return int(std::nearbyint(v)); }
}  // namespace

int ReferenceResolutionSetter::ReferenceWidth() const { return scaleFactor != 0 ? Screen::Width() / scaleFactor : 0; }

void ReferenceResolutionSetter::ManagedInitialize() { AssignCameraReferenceHeight(); }
void ReferenceResolutionSetter::ManagedUpdate() { AssignCameraReferenceHeight(); }

void ReferenceResolutionSetter::AssignCameraReferenceHeight() {
    const std::array<int, 2> result = GetReferenceHeightAndScaleFactor();
    referenceHeight = result[0];
    scaleFactor = result[1];
    if (RenderTextureSetter* setter = renderTextureSetter.Get())
        setter->FormatForResolution(MakeEven(Screen::Width() / scaleFactor), referenceHeight, scaleFactor);
}

std::array<int, 2> ReferenceResolutionSetter::GetReferenceHeightAndScaleFactor() const {
    const int minH = RoundEven(referenceHeightMultiplier * float(referenceHeightMin));
    const int maxH = RoundEven(referenceHeightMultiplier * float(referenceHeightMax));
    const int width = Screen::Width();
    int h = Screen::Height();
    if (float(width) / float(h) < minAspectRatio) h = RoundEven(float(width) / minAspectRatio);

    int s = 1, g = 0, candidate = 0;
    for (;;) {
        g = h / s;
        if (g <= maxH) { candidate = g; break; }
        if (h / (s + 1) < minH) { candidate = maxH; break; }
        ++s;
    }
    const int height = g < minH ? minH : candidate;
    return {MakeEven(height), s};
}

int ReferenceResolutionSetter::MakeEven(int num) { return num & ~1; }

float ReferenceResolutionSetter::GetYExtentTop() const { return transform().Position().y + float(referenceHeight) * 0.005f; }

float ReferenceResolutionSetter::GetYExtentBottom() const {
    return transform().Position().y - float(referenceHeight) * 0.005f;
}

void ReferenceResolutionSetter::DrawRenderableArea() const {
    DrawRectForResolution(referenceHeightMin, Color(0, 1, 1, 1));
    DrawRectForResolution(referenceHeightMax, Color(0, 0, 1, 1));
}

void ReferenceResolutionSetter::DrawRectForResolution(int height, Color c) const {
    const Vec2 centre = transform().Position().XY();
    const float width = 1.777f * float(height);
    const Vec2 half{0.005f * width, 0.005f * float(height)};
    const Vec2 bl = centre - half, tr = centre + half, br{tr.x, bl.y}, tl{bl.x, tr.y};
    DebugLines::Add(bl, br, c);
    DebugLines::Add(br, tr, c);
    DebugLines::Add(tr, tl, c);
    DebugLines::Add(tl, bl, c);
}

void ReferenceResolutionSetter::Reflect(Reflector& r) {
    r.Field("referenceHeightMin", referenceHeightMin);
    r.Field("referenceHeightMax", referenceHeightMax);
    r.Field("referenceHeightMultiplier", referenceHeightMultiplier);
    r.Field("minAspectRatio", minAspectRatio);
    r.Field("renderTextureSetter", renderTextureSetter);
}
