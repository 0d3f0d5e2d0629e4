#pragma once
// Chooses, every frame and also while paused, the reference height of the
// pixel picture (inside [referenceHeightMin, referenceHeightMax] x
// referenceHeightMultiplier) and the whole-number factor that scales it up
// to the screen, and hands both to the RenderTextureSetter.
#include <array>
#include "engine/base/Math.h"
#include "game/core/Singleton.h"
#include "game/pixel/RenderTextureSetter.h"

class ReferenceResolutionSetter : public Singleton<ReferenceResolutionSetter> {
public:
    COMPONENT_TYPE(ReferenceResolutionSetter)

    int referenceHeightMin = 240;
    int referenceHeightMax = 280;
    float referenceHeightMultiplier = 1;
    float minAspectRatio = 1.75f;
    Ref<RenderTextureSetter> renderTextureSetter;

    int ReferenceHeight() const { return referenceHeight; }
    void SetReferenceHeight(int value) { referenceHeight = value; }
    int ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(int value) { scaleFactor = value; }
    // Screen width / ScaleFactor (not made even).
    int ReferenceWidth() const;

    bool UpdateWhenPaused() const override { return true; }
    void ManagedInitialize() override;
    void ManagedUpdate() override;

    void AssignCameraReferenceHeight();
    // [reference height, scale factor] for the current screen.
    std::array<int, 2> GetReferenceHeightAndScaleFactor() const;
    // The same for a screen of the given size.
    std::array<int, 2> GetReferenceHeightAndScaleFactor(int screenWidth, int screenHeight) const;
    // 1, or 2 or 4 when the screen is lower than the band: the picture is then
    // made for a screen that many times larger and shown that many times
    // smaller, so it fits instead of being cut off. Art pixels (4 x 4 target
    // pixels) stay exact blocks of 2 x 2 or 1 x 1 screen pixels.
    int ScreenDivisor() const { return screenDivisor; }
    static int MakeEven(int num);
    float GetYExtentTop() const;
    float GetYExtentBottom() const;
    // Debug aid: the rectangles of the lowest (cyan) and highest (blue) reference height.
    void DrawRenderableArea() const;
    void DrawRectForResolution(int height, Color c) const;

    void Reflect(Reflector& r) override;

private:
    int referenceHeight = 0;
    int scaleFactor = 0;
    int screenDivisor = 1;
};
