/*
 * Fits a pixel picture to the current screen on every update, so a resized window is picked up
 * without any event. The search for a height and factor runs first for the real screen, then if
 * needed for a doubled one. The result is stored for the getters and passed to the setter, whose
 * displayDivisor must be assigned before FormatForResolution, because that call reads it to detect
 * changes.
 */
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

// The factor is 0 until the first assignment, hence the guard against dividing by it.
int ReferenceResolutionSetter::ReferenceWidth() const { return scaleFactor != 0 ? Screen::Width() / scaleFactor : 0; }

void ReferenceResolutionSetter::ManagedInitialize() { AssignCameraReferenceHeight(); }
void ReferenceResolutionSetter::ManagedUpdate() { AssignCameraReferenceHeight(); }

namespace {
constexpr int MAX_SCREEN_DIVISOR = 4;
}

void ReferenceResolutionSetter::AssignCameraReferenceHeight() {
    const int width = Screen::Width(), height = Screen::Height();
    std::array<int, 2> result = GetReferenceHeightAndScaleFactor(width, height);
    // A picture taller than the screen would be cut off: lay it out for a
    // larger screen and show it smaller by a power of two.
    screenDivisor = 1;
    // With the default limits, a 320 x 180 screen first yields height 240 at factor 1, which is
    // too tall. Doubled to 640 x 360 it yields 280, which fits, so the divisor stays at 2.
    while (result[1] == 1 && result[0] > height * screenDivisor && screenDivisor < MAX_SCREEN_DIVISOR) {
        screenDivisor *= 2;
        result = GetReferenceHeightAndScaleFactor(width * screenDivisor, height * screenDivisor);
    }
    referenceHeight = result[0];
    scaleFactor = result[1];
    if (RenderTextureSetter* setter = renderTextureSetter.Get()) {
        setter->displayDivisor = screenDivisor;
        setter->FormatForResolution(MakeEven(width * screenDivisor / scaleFactor), referenceHeight, scaleFactor);
    }
}

std::array<int, 2> ReferenceResolutionSetter::GetReferenceHeightAndScaleFactor() const {
    return GetReferenceHeightAndScaleFactor(Screen::Width(), Screen::Height());
}

std::array<int, 2> ReferenceResolutionSetter::GetReferenceHeightAndScaleFactor(int width, int screenHeight) const {
    const int minH = RoundEven(referenceHeightMultiplier * float(referenceHeightMin));
    const int maxH = RoundEven(referenceHeightMultiplier * float(referenceHeightMax));
    int h = screenHeight;
    // On a screen narrower than the minimum aspect, the width limits the picture: 1280 x 1024 is
    // treated as 731 high (1280 / 1.75).
    if (float(width) / float(h) < minAspectRatio) h = RoundEven(float(width) / minAspectRatio);

    int s = 1, g = 0, candidate = 0;
    // Looks for the smallest factor that brings the height down to maxH. For 240 to 280, a height
    // of 1080 passes 540 and 360 and stops at 270 with factor 4. If the next factor would drop
    // below minH, the current one is kept with maxH: 900 gives 280 at factor 3, since 900 / 4 is
    // 225.
    for (;;) {
        g = h / s;
        if (g <= maxH) {
            candidate = g;
            break;
        }
        if (h / (s + 1) < minH) {
            candidate = maxH;
            break;
        }
        ++s;
    }
    // Only a screen lower than minH gets here with g too small; the picture is then taller than
    // the screen.
    const int height = g < minH ? minH : candidate;
    return {MakeEven(height), s};
}

// Clears the lowest bit, so 243 becomes 242. FormatForResolution halves the height in integers,
// and an odd value would lose half a pixel there.
int ReferenceResolutionSetter::MakeEven(int num) { return num & ~1; }

float ReferenceResolutionSetter::GetYExtentTop() const {
    // Half the height at 0.01 units per pixel: 270 reaches 1.35 above this object.
    return transform().Position().y + float(referenceHeight) * 0.005f;
}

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
