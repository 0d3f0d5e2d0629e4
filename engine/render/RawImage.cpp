/*
 * Places a rectangle of `size` around its pivot and hands it, with a texture or sprite, to the
 * drawing context. ScreenRect measures it in canvas space and then on screen, while PixelCorners
 * and Draw start from the image's own transform. The constructor and destructor keep a shared list
 * of images, which Showing walks to find the one displaying a given target.
 */
#include "engine/render/RawImage.h"

#include <vector>
#include "engine/render/Canvas.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(RawImage);

namespace {
// Every image in creation order (the order the world registers components
// in): the cameras ask which image shows their target several times a frame,
// and walking all components for it was most of a headless frame.
std::vector<RawImage*>& Instances() {
    static std::vector<RawImage*> images;
    return images;
}

// The image's placement in its canvas's space.
Affine2 CanvasLocal(const RawImage& image) {
    // Takes the canvas's own placement back out: an image at x 15 on an unscaled canvas at x 10
    // ends up at 5. Without a canvas the transform stays as it is.
    Affine2 local = Affine2::Of(image.transform());
    if (Canvas* canvas = Canvas::Of(image.gameObject())) local = local.Then(Affine2::Of(canvas->transform()).Inverse());
    return local;
}
}  // namespace

RawImage::RawImage() { Instances().push_back(this); }
// Showing dereferences the pointers in the list, so an image must leave it before its memory goes.
RawImage::~RawImage() { std::erase(Instances(), this); }

void RawImage::ScreenRect(Vec2& min, Vec2& max) const {
    const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    const QuadCorners c = DrawContext::Corners(CanvasLocal(*this), lo, lo + size);
    // Starting from a real corner keeps the origin out of the box. For a turned image the result
    // is the upright box around it.
    min = max = Canvas::CanvasToScreen(c[0]);
    for (const Vec2& p : c) {
        const Vec2 s = Canvas::CanvasToScreen(p);
        min = {std::min(min.x, s.x), std::min(min.y, s.y)};
        max = {std::max(max.x, s.x), std::max(max.y, s.y)};
    }
}

RawImage* RawImage::Showing(const RenderTexture* target) {
    // An image without a texture also yields null from Get(), so a null target would otherwise
    // match it.
    if (!target) return nullptr;
    for (RawImage* image : Instances())
        if (image->Alive() && image->IsActiveAndEnabled() && image->texture.Get() == target) return image;
    return nullptr;
}

QuadCorners RawImage::PixelCorners(const DrawContext& context) const {
    const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    QuadCorners corners = DrawContext::Corners(Affine2::Of(transform()), lo, lo + size);
    for (Vec2& c : corners) c = context.ToPixels(c);
    return corners;
}

void RawImage::Draw(DrawContext& context) {
    if (color.a <= 0) return;
    const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    const QuadCorners corners = DrawContext::Corners(Affine2::Of(transform()), lo, lo + size);
    // A render target wins over the sprite, and the return keeps both from being drawn.
    if (RenderTexture* target = texture.Get()) {
        context.DrawQuad(*target, corners,
                         DrawContext::TexelRect(0, 0, float(target->Width()), float(target->Height())), color);
        return;
    }
    if (sprite && sprite->texture)
        context.DrawQuad(*sprite->texture, corners,
                         DrawContext::TexelRect(float(sprite->textureX), float(sprite->textureY), float(sprite->width),
                                                float(sprite->height)),
                         color);
}

void RawImage::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("size", size, NON_NEGATIVE);
    r.Field("pivot", pivot);
}
