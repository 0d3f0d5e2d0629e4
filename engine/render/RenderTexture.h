#pragma once
// A low-resolution render target that cameras draw into and screen-space
// images show. Always point-filtered, no mip maps. It is a scene Object, so
// Ref<RenderTexture> reads as gone once it is destroyed.
// (Depth buffers and colour formats do not exist in this 2D renderer; the
// target is 8-bit RGBA.)
#include <memory>
#include "engine/render/DeviceTexture.h"
#include "engine/scene/Object.h"

class RenderTexture : public Object {
public:
    // Owned by the engine until Destroy.
    static RenderTexture* Create(int width, int height);
    static void Destroy(RenderTexture* texture);
    // Every live target (tests, the device).
    static size_t LiveCount();

    int Width() const { return width; }
    int Height() const { return height; }
    DeviceTexture& Device() const { return device; }
    // Set by the camera that fills it: an opaque clear of the whole target
    // lets images show it without blending.
    bool Opaque() const { return opaque; }
    void SetOpaque(bool on) { opaque = on; }

private:
    RenderTexture(int width, int height) : width(width), height(height) {}
    int width, height;
    bool opaque = false;
    mutable DeviceTexture device;
};
