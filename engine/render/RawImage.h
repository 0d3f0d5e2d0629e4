#pragma once
// A screen-space image on a canvas showing a texture: a render target (the
// low-resolution picture of a camera, scaled up by whole pixels) or a
// sprite. It covers `size` canvas units around its position (pivot 0.5).
#include "engine/render/DrawContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class RawImage : public Renderer {
public:
    COMPONENT_TYPE(RawImage)
    RawImage();
    ~RawImage() override;

    Ref<RenderTexture> texture;
    const Sprite* sprite = nullptr;  // shown when there is no texture
    Color color = Color::White();
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // The displayed rectangle in screen pixels (bottom-left origin).
    void ScreenRect(Vec2& min, Vec2& max) const;
    // The image showing this target, or null.
    static RawImage* Showing(const RenderTexture* target);

    // The image's corners in the pixels of the pass drawing it (DrawContext order).
    QuadCorners PixelCorners(const DrawContext& context) const;

    void Draw(DrawContext& context) override;
    void Reflect(Reflector& r) override;
};
