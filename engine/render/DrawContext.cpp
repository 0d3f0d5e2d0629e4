/*
 * Draws textured and plain quads of a pass onto the device's target. A draw maps its corners with
 * `toPixels`; ordinary textures may also be shifted or turned onto the art grid. While the device
 * records, the quad is only listed for FrameDamage. Otherwise ordinary textures go to PixelBlit if
 * the target's memory can be reached, and the rest goes to SDL as straight copies, rotated copies,
 * fills or triangles. The quad count rises before any early return, so it includes quads that
 * paint nothing.
 */
#include "engine/render/DrawContext.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include "engine/render/ArtRotation.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace {
Uint8 ToByte(float v) { return Uint8(std::lround(Clamp01(v) * 255.f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool IsWhole(float v) { return v == std::floor(v); }

// An axis-aligned quad with a whole-texel source can be copied straight;
// anything else goes through the triangle path.
bool IsRectangle(const QuadCorners& p, const QuadCorners& t) {
    // The comparisons are exact: a quad turned by even a tiny angle fails here and takes a turned
    // or triangle path.
    const bool quadAligned = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
    const bool texAligned = t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x;
    if (!quadAligned || !texAligned) return false;
    for (const Vec2& v : t)
        if (!IsWhole(v.x) || !IsWhole(v.y)) return false;
    return true;
}

// Halves go up on both sides of zero (2.5 to 3, -2.5 to -2), so a quad keeps its size when it
// moves by whole pixels across the target's edge.
int RoundPixel(float v) { return int(std::floor(v + 0.5f)); }

// Where an axis-aligned quad lands: whole pixels and texels, and the flips.
struct Placement {
    SDL_Rect src, dst;
    int flip = SDL_FLIP_NONE;
};

// Puts `lo` before `hi`, toggling `bit` of `flip` when they came the other way round.
void OrderWithFlip(int& lo, int& hi, int bit, int& flip) {
    if (hi < lo) {
        std::swap(lo, hi);
        flip ^= bit;
    }
}

// Expects a pair that passed IsRectangle. Returns false, with `out` untouched, when rounding
// leaves no pixels or the source has no texels. Flips toggle, so a quad mirrored in both corners
// and texels comes out unflipped. For example, x from 10.4 to 58.4 with u from 16 to 0 gives a
// destination at 10, 48 wide, a source at 0, 16 wide, and a horizontal flip.
bool PlaceRectangle(const QuadCorners& p, const QuadCorners& t, Placement& out) {
    // Pixel space has y down: corner 0 (bottom-left) normally has the larger y.
    int x0 = RoundPixel(p[0].x), x1 = RoundPixel(p[1].x);
    int yBottom = RoundPixel(p[0].y), yTop = RoundPixel(p[3].y);
    // Truncation loses nothing here, because IsRectangle has already refused fractional texels.
    int u0 = int(t[0].x), u1 = int(t[1].x);
    int vBottom = int(t[0].y), vTop = int(t[3].y);
    int flip = SDL_FLIP_NONE;
    OrderWithFlip(x0, x1, SDL_FLIP_HORIZONTAL, flip);
    OrderWithFlip(yTop, yBottom, SDL_FLIP_VERTICAL, flip);
    OrderWithFlip(u0, u1, SDL_FLIP_HORIZONTAL, flip);
    OrderWithFlip(vTop, vBottom, SDL_FLIP_VERTICAL, flip);
    if (x1 == x0 || yBottom == yTop || u1 == u0 || vBottom == vTop) return false;
    out.src = {u0, vTop, u1 - u0, vBottom - vTop};
    out.dst = {x0, yTop, x1 - x0, yBottom - yTop};
    out.flip = flip;
    return true;
}

void Copy(SDL_Renderer* r, SDL_Texture* tex, const Placement& at) {
    if (at.flip == SDL_FLIP_NONE)
        SDL_RenderCopy(r, tex, &at.src, &at.dst);
    else
        SDL_RenderCopyEx(r, tex, &at.src, &at.dst, 0, nullptr, SDL_RendererFlip(at.flip));
}

// The whole-number factor a placement enlarges its texels by, or 0.
int WholeScale(const Placement& at) {
    // Both axes must share one factor: 16x32 texels on 48x96 pixels give 3, while 48x64 gives 0
    // since the factors are 3 and 2. A reduced picture leaves a remainder and also gives 0.
    if (at.dst.w % at.src.w != 0 || at.dst.h % at.src.h != 0) return 0;
    const int k = at.dst.w / at.src.w;
    return k >= 1 && at.dst.h / at.src.h == k ? k : 0;
}

// `tex` may be null for a plain colour; the texel corners and sizes are then unused. SDL wants
// coordinates as shares of the texture, so texel 32 of 64 becomes 0.5.
void DrawTriangles(SDL_Renderer* r, SDL_Texture* tex, const QuadCorners& p, const QuadCorners& t, int texW, int texH,
                   SDL_Color color) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {p[size_t(i)].x, p[size_t(i)].y};
        v[i].color = color;
        v[i].tex_coord =
            tex ? SDL_FPoint{t[size_t(i)].x / float(texW), t[size_t(i)].y / float(texH)} : SDL_FPoint{0, 0};
    }
    // Both triangles share the diagonal from corner 0 to corner 2, which relies on the corners
    // going round the quad in order.
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v, 4, INDICES, 6);
}

// A quad whose edges meet at right angles: a turned rectangle.
bool IsTurnedRectangle(const QuadCorners& p) {
    const Vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
    const Vec2 opposite = p[2] - p[0];
    const float scale = e1.SqrLength() * e2.SqrLength();
    // An edge of zero length has no direction, and would otherwise pass the right-angle test with
    // 0 <= 0.
    if (scale == 0) return false;
    const float dot = Vec2::Dot(e1, e2);
    const Vec2 closing = opposite - e1 - e2;
    // The first test is relative to the edge lengths and allows a cosine of up to 0.0001 between
    // them, whatever the quad's size. The second asks that corner 2 lie within 0.001 pixel of
    // where the two edges put it, which refuses trapezoids.
    return dot * dot <= 1e-8f * scale && closing.SqrLength() <= 1e-6f;
}

// Turned rectangles go through the renderer's own rotated copy: the triangle
// path of the software renderer samples small textures off by a texel.
void CopyTurned(SDL_Renderer* r, SDL_Texture* tex, const QuadCorners& p, const QuadCorners& t) {
    // The edges give the unturned size and the angle. With e1 = (0, 40) and e2 = (30, 0) the cross
    // product is -1200, so nothing is mirrored, and a 40x30 rectangle is turned by 90 degrees.
    const Vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
    const float w = e1.Length(), h = e2.Length();
    const Vec2 centre = (p[0] + p[2]) * 0.5f;
    int flip = SDL_FLIP_NONE;
    // Unmirrored, the top edge runs up the screen (y down): e1 x e2 < 0.
    if (e1.x * e2.y - e1.y * e2.x > 0) flip ^= SDL_FLIP_VERTICAL;
    int u0 = int(t[0].x), u1 = int(t[1].x);
    int vBottom = int(t[0].y), vTop = int(t[3].y);
    if (u1 < u0) {
        std::swap(u0, u1);
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (vTop > vBottom) {
        std::swap(vTop, vBottom);
        flip ^= SDL_FLIP_VERTICAL;
    }
    if (u1 == u0 || vBottom == vTop) return;
    const SDL_Rect src{u0, vTop, u1 - u0, vBottom - vTop};
    const int dw = RoundPixel(w), dh = RoundPixel(h);
    // The rectangle is laid out unturned around the quad's centre, because SDL turns it about its
    // own middle when the pivot is null.
    const SDL_Rect dst{RoundPixel(centre.x - dw * 0.5f), RoundPixel(centre.y - dh * 0.5f), dw, dh};
    // With y down, a positive atan2 angle runs clockwise on the screen, the same sense in which
    // SDL_RenderCopyEx turns.
    const double angle = std::atan2(double(e1.y), double(e1.x)) * 180.0 / 3.14159265358979323846;
    SDL_RenderCopyEx(r, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

// The texel half of IsRectangle on its own, for quads that are turned; CopyTurned cuts texels to
// integers and depends on it.
bool WholeTexels(const QuadCorners& t) {
    for (const Vec2& v : t)
        if (!IsWhole(v.x) || !IsWhole(v.y)) return false;
    return t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x;
}

void DrawTextured(SDL_Renderer* r, SDL_Texture* tex, const QuadCorners& pixels, const QuadCorners& texels, int texW,
                  int texH, SDL_Color c) {
    const bool simple = IsRectangle(pixels, texels);
    if (simple || (WholeTexels(texels) && IsTurnedRectangle(pixels))) {
        // SDL's copy calls take the tint from the texture's own modulation. It stays on the
        // texture, so every path through here sets it afresh.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        Placement at;
        if (simple) {
            if (PlaceRectangle(pixels, texels, at)) Copy(r, tex, at);
        } else {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // a turned copy has empty corners
            CopyTurned(r, tex, pixels, texels);
        }
        return;
    }
    // The tint travels in the vertices here, so the modulation left by an earlier copy is put back
    // to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    DrawTriangles(r, tex, pixels, texels, texW, texH, c);
}
// Lists a drawing operation instead of doing it (the device is recording).
void Record(RenderDevice& device, DrawOp::Kind kind, const void* source, uint32_t version, const QuadCorners& pixels,
            const QuadCorners& texels, uint32_t color, bool blend) {
    DrawOp op;
    op.kind = kind;
    op.source = source;
    op.version = version;
    for (size_t i = 0; i < 4; ++i) {
        op.corners[2 * i] = pixels[i].x;
        op.corners[2 * i + 1] = pixels[i].y;
        op.texels[2 * i] = texels[i].x;
        op.texels[2 * i + 1] = texels[i].y;
    }
    op.color = color;
    op.blend = blend;
    // The clip and the corners must be in place before the bounds, which are the corners' box cut
    // to that clip. `Recording()` is dereferenced below, so callers check it first.
    op.clip = device.Clip();
    op.bounds = FrameDamage::QuadBounds(op.corners, op.clip);
    FrameDamage& list = *device.Recording();
    if (!device.OnFramePicture()) list.MarkOffPicture();
    list.Add(op);
}
}  // namespace

// Flipping swaps the texel edges and leaves the corner order alone. TexelRect(8, 0, 16, 24) starts
// at (8, 24) and (24, 24); with flipX those two change places, which PlaceRectangle later reads as
// a horizontal flip.
QuadCorners DrawContext::TexelRect(float x, float y, float w, float h, bool flipX, bool flipY) {
    float left = x, right = x + w, top = y, bottom = y + h;
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    return {Vec2(left, bottom), Vec2(right, bottom), Vec2(right, top), Vec2(left, top)};
}

QuadCorners DrawContext::Corners(const Affine2& local, Vec2 min, Vec2 max) {
    return {local.Apply(min), local.Apply({max.x, min.y}), local.Apply(max), local.Apply({min.x, max.y})};
}

void DrawContext::SetArtGrid(int step, Vec2 origin) {
    // Steps of 1 or less become 1, which switches off both grid branches in DrawQuad and keeps its
    // division by the step away from zero.
    gridStep = step > 1 ? step : 1;
    gridOrigin = origin;
}

void DrawContext::DrawQuad(const Texture& texture, const QuadCorners& corners, const QuadCorners& texels, Color color) {
    QuadCorners pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = toPixels.Apply(corners[i]);
    if (gridStep > 1 && IsRectangle(pixels, texels)) {
        // Move the rectangle, not its corners one by one: a picture on a half
        // art pixel must not come out a pixel wider.
        const float step = float(gridStep);
        // The smallest x and y are the top-left corner even when the quad is mirrored; in a
        // rectangle the two corners compared cover both edges.
        const Vec2 corner{std::min(pixels[0].x, pixels[1].x), std::min(pixels[0].y, pixels[3].y)};
        const Vec2 snapped{gridOrigin.x + step * std::floor((corner.x - gridOrigin.x) / step + 0.5f),
                           gridOrigin.y + step * std::floor((corner.y - gridOrigin.y) / step + 0.5f)};
        // One shift goes to all four corners. With a step of 3 and the origin at 0, a quad from 10
        // to 58 moves to 9 to 57 and is still 48 wide.
        for (Vec2& p : pixels) p = p + (snapped - corner);
    } else if (gridStep > 1 && WholeTexels(texels) && IsTurnedRectangle(pixels) &&
               DrawTurnedOnGrid(texture, pixels, texels, color)) {
        return;
    }
    DrawTexture(texture, pixels, texels, color);
}

// Works in art pixels: the corners are divided by the step, ArtRotation supplies an upright
// picture with its place, and that is scaled back up. It is then drawn as an ordinary rectangle,
// `step` pixels per texel. On false nothing has been drawn or counted, so DrawQuad can go on with
// the turned quad itself.
bool DrawContext::DrawTurnedOnGrid(const Texture& texture, const QuadCorners& pixels, const QuadCorners& texels,
                                   Color color) {
    const float step = float(gridStep);
    QuadCorners art;
    for (size_t i = 0; i < 4; ++i) art[i] = (pixels[i] - gridOrigin) / step;
    ArtRotation::Placed placed;
    if (!ArtRotation::Place(texture, art, texels, placed)) return false;
    const Texture& picture = *placed.picture;
    const float left = gridOrigin.x + step * float(placed.left), top = gridOrigin.y + step * float(placed.top);
    const float right = left + step * float(picture.Width()), bottom = top + step * float(picture.Height());
    DrawTexture(picture, {Vec2(left, bottom), Vec2(right, bottom), Vec2(right, top), Vec2(left, top)},
                TexelRect(0, 0, float(picture.Width()), float(picture.Height())), color);
    return true;
}

// Leaves out DrawQuad's grid steps: under a grid of 3 a glyph at pixel 10 stays there, where a
// sprite would move to 9.
void DrawContext::DrawGlyph(const Texture& page, const QuadCorners& corners, const QuadCorners& texels, Color color) {
    QuadCorners pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = toPixels.Apply(corners[i]);
    DrawTexture(page, pixels, texels, color);
}

// Takes corners already in target pixels. The order of the tests matters: recording comes first so
// that nothing is painted while a frame is being listed, and SDL is used only when there is no
// direct target.
void DrawContext::DrawTexture(const Texture& texture, QuadCorners pixels, const QuadCorners& texels, Color color) {
    ++quads;
    if (!device) return;
    const SDL_Color c = ToSdl(color);
    // Upright copies at a whole scale into memory we can reach: our own blitter.
    Placement at;
    PixelTarget target;
    BlitRect clip;
    const uint32_t mod = PackRgba(c.r, c.g, c.b, c.a);
    // Blending can be left out only if neither the texture nor the tint lets anything below show
    // through.
    const bool blend = !(texture.Opaque() && c.a == 255);
    if (device->Recording()) {
        Record(*device, DrawOp::Kind::Texture, &texture, texture.Version(), pixels, texels, mod, blend);
        return;
    }
    const bool direct = device->DirectTarget(target, clip);
    // A rectangle that rounds to no pixels makes PlaceRectangle fail and falls through to the
    // sampler below.
    if (direct && IsRectangle(pixels, texels) && PlaceRectangle(pixels, texels, at)) {
        const BlitRect src{at.src.x, at.src.y, at.src.w, at.src.h};
        const bool flipX = (at.flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (at.flip & SDL_FLIP_VERTICAL) != 0;
        const int k = WholeScale(at);
        // Each part only limits what is painted. The placement stays that of the whole quad, so
        // texels line up across neighbouring parts.
        device->ForEachLimitedClip(clip, [&](const BlitRect& part) {
            if (k)
                PixelBlit::Copy(target, part, texture, src, at.dst.x, at.dst.y, k, flipX, flipY, mod, blend);
            else
                PixelBlit::Stretch(target, part, texture, src, {at.dst.x, at.dst.y, at.dst.w, at.dst.h}, flipX, flipY,
                                   mod, blend);
        });
        return;
    }
    // Turned: sampled by our own code too, where it can.
    if (direct) {
        const float corners[8] = {pixels[0].x, pixels[0].y, pixels[1].x, pixels[1].y,
                                  pixels[2].x, pixels[2].y, pixels[3].x, pixels[3].y};
        const float source[8] = {texels[0].x, texels[0].y, texels[1].x, texels[1].y,
                                 texels[2].x, texels[2].y, texels[3].x, texels[3].y};
        device->ForEachLimitedClip(clip, [&](const BlitRect& part) {
            PixelBlit::Sample(target, part, texture, corners, source, mod, blend);
        });
        return;
    }
    SDL_Texture* tex = device->Bind(texture);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, texture.Opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    device->ForEachLimitedSdlClip(
        [&] { DrawTextured(device->Native(), tex, pixels, texels, texture.Width(), texture.Height(), c); });
}

void DrawContext::DrawQuad(const RenderTexture& texture, const QuadCorners& corners, const QuadCorners& texels,
                           Color color) {
    ++quads;
    if (!device) return;
    QuadCorners pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = toPixels.Apply(corners[i]);
    const SDL_Color c = ToSdl(color);
    if (device->Recording()) {
        // A camera's picture changes without a version of its own: followed only as a whole.
        device->Recording()->MarkOffPicture();
        const uint32_t mod = PackRgba(c.r, c.g, c.b, c.a);
        Record(*device, DrawOp::Kind::Texture, &texture, 0, pixels, texels, mod, true);
        return;
    }
    SDL_Texture* tex = device->Bind(texture);
    if (!tex || tex == device->Target()) return;  // a target cannot show itself
    SDL_SetTextureBlendMode(tex, texture.Opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    device->ForEachLimitedSdlClip(
        [&] { DrawTextured(device->Native(), tex, pixels, texels, texture.Width(), texture.Height(), c); });
}

void DrawContext::DrawSolidQuad(const QuadCorners& corners, Color color) {
    ++quads;
    if (!device || color.a <= 0) return;
    QuadCorners pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = toPixels.Apply(corners[i]);
    const SDL_Color c = ToSdl(color);
    if (device->Recording()) {
        const uint32_t mod = PackRgba(c.r, c.g, c.b, c.a);
        Record(*device, DrawOp::Kind::Solid, nullptr, 0, pixels, {}, mod, true);
        return;
    }
    // An empty texel quad passes the texel half of the test, so the corners alone decide.
    if (IsRectangle(pixels, {})) {  // whole pixels, like textured rectangles
        // Edges are rounded, not the width, so two quads that share an edge at 20.4 both put it at
        // 20, with no gap or overlap. Mirroring means nothing to a plain colour, hence min and max
        // in place of flips.
        const int x0 = RoundPixel(std::min(pixels[0].x, pixels[1].x)),
                  x1 = RoundPixel(std::max(pixels[0].x, pixels[1].x));
        const int y0 = RoundPixel(std::min(pixels[0].y, pixels[3].y)),
                  y1 = RoundPixel(std::max(pixels[0].y, pixels[3].y));
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawColor(device->Native(), c.r, c.g, c.b, c.a);
        device->ForEachLimitedSdlClip([&] { SDL_RenderFillRect(device->Native(), &rect); });
        return;
    }
    device->ForEachLimitedSdlClip([&] { DrawTriangles(device->Native(), nullptr, pixels, pixels, 1, 1, c); });
}
