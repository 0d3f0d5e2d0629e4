#pragma once
// What a Renderer draws with. A pass (one camera into its target, or one
// canvas onto the screen) hands every renderer a DrawContext whose space is
// the pass's space: world units for a camera, canvas units (screen pixels,
// origin at the screen's centre, y up) for a canvas. The context maps that
// space to target pixels and draws with point filtering only.
//
// Quads are given as four corners in the pass's space, in the order
// bottom-left, bottom-right, top-right, top-left, and four texture
// coordinates in texels (0,0 is the texture's top-left corner). Axis-aligned
// quads are drawn on whole target pixels (corners rounded), so art pixels
// become exact blocks; rotated quads are rasterised as two triangles. A pass
// that shows art enlarged k times sets an art grid: textured rectangles then
// land on whole k x k blocks of it, turned ones are turned in art pixels
// first (ArtRotation), while glyphs (DrawGlyph) keep the target's own pixels.
#include <array>
#include "engine/base/Math.h"
#include "engine/render/Affine2.h"

class Texture;
class RenderTexture;
class RenderDevice;

using QuadCorners = std::array<Vec2, 4>;

class DrawContext {
public:
    // `toPixels` maps the pass's space to target pixels (y down, origin top-left).
    DrawContext(RenderDevice* device, const Affine2& toPixels, float pixelsPerUnit)
        : device(device), toPixels(toPixels), pixelsPerUnit(pixelsPerUnit) {}

    // Target pixels per unit of the pass's space (100 for the courtroom camera).
    float PixelsPerUnit() const { return pixelsPerUnit; }
    Vec2 ToPixels(Vec2 p) const { return toPixels.Apply(p); }
    bool HasDevice() const { return device != nullptr; }

    void DrawQuad(const Texture& texture, const QuadCorners& corners, const QuadCorners& texels, Color color);
    // Text: on whole target pixels, never on the art grid.
    void DrawGlyph(const Texture& page, const QuadCorners& corners, const QuadCorners& texels, Color color);
    void DrawQuad(const RenderTexture& texture, const QuadCorners& corners, const QuadCorners& texels, Color color);
    void DrawSolidQuad(const QuadCorners& corners, Color color);

    // Texel coordinates of a whole rectangle, matching the corner order.
    static QuadCorners TexelRect(float x, float y, float w, float h, bool flipX = false, bool flipY = false);
    // The corners of the local rectangle [min, max] under `local` (local -> pass space).
    static QuadCorners Corners(const Affine2& local, Vec2 min, Vec2 max);

    // `step` target pixels per art pixel, the grid's lines through `origin` (target pixels).
    void SetArtGrid(int step, Vec2 origin);
    int ArtGrid() const { return gridStep; }

    // Quads drawn through this context (performance figures, tests).
    int QuadCount() const { return quads; }

private:
    RenderDevice* device;
    Affine2 toPixels;
    float pixelsPerUnit;
    int gridStep = 1;
    Vec2 gridOrigin{0, 0};
    int quads = 0;

    void DrawTexture(const Texture& texture, QuadCorners pixels, const QuadCorners& texels, Color color);
    // A turned sprite on the art grid, resampled at art resolution; false when it cannot be.
    bool DrawTurnedOnGrid(const Texture& texture, const QuadCorners& pixels, const QuadCorners& texels, Color color);
};
