#include "engine/render/DrawContext.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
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
    const bool quadAligned = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
    const bool texAligned = t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x;
    if (!quadAligned || !texAligned) return false;
    for (const Vec2& v : t)
        if (!IsWhole(v.x) || !IsWhole(v.y)) return false;
    return true;
}

int RoundPixel(float v) { return int(std::floor(v + 0.5f)); }

void CopyRectangle(SDL_Renderer* r, SDL_Texture* tex, const QuadCorners& p, const QuadCorners& t) {
    // Pixel space has y down: corner 0 (bottom-left) normally has the larger y.
    int x0 = RoundPixel(p[0].x), x1 = RoundPixel(p[1].x);
    int yBottom = RoundPixel(p[0].y), yTop = RoundPixel(p[3].y);
    int flip = SDL_FLIP_NONE;
    if (x1 < x0) { std::swap(x0, x1); flip ^= SDL_FLIP_HORIZONTAL; }
    if (yTop > yBottom) { std::swap(yTop, yBottom); flip ^= SDL_FLIP_VERTICAL; }
    int u0 = int(t[0].x), u1 = int(t[1].x);
    int vBottom = int(t[0].y), vTop = int(t[3].y);
    if (u1 < u0) { std::swap(u0, u1); flip ^= SDL_FLIP_HORIZONTAL; }
    if (vTop > vBottom) { std::swap(vTop, vBottom); flip ^= SDL_FLIP_VERTICAL; }
    if (x1 == x0 || yBottom == yTop || u1 == u0 || vBottom == vTop) return;
    const SDL_Rect src{u0, vTop, u1 - u0, vBottom - vTop};
    const SDL_Rect dst{x0, yTop, x1 - x0, yBottom - yTop};
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(r, tex, &src, &dst);
    else
        SDL_RenderCopyEx(r, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

void DrawTriangles(SDL_Renderer* r, SDL_Texture* tex, const QuadCorners& p, const QuadCorners& t, int texW, int texH,
                   SDL_Color color) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {p[size_t(i)].x, p[size_t(i)].y};
        v[i].color = color;
        v[i].tex_coord = tex ? SDL_FPoint{t[size_t(i)].x / float(texW), t[size_t(i)].y / float(texH)} : SDL_FPoint{0, 0};
    }
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v, 4, INDICES, 6);
}
}  // namespace

QuadCorners DrawContext::TexelRect(float x, float y, float w, float h, bool flipX, bool flipY) {
    float left = x, right = x + w, top = y, bottom = y + h;
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    return {Vec2(left, bottom), Vec2(right, bottom), Vec2(right, top), Vec2(left, top)};
}

QuadCorners DrawContext::Corners(const Affine2& local, Vec2 min, Vec2 max) {
    return {local.Apply(min), local.Apply({max.x, min.y}), local.Apply(max), local.Apply({min.x, max.y})};
}

void DrawContext::DrawQuad(const Texture& texture, const QuadCorners& corners, const QuadCorners& texels, Color color) {
    ++quads;
    if (!device) return;
    SDL_Texture* tex = device->Bind(texture);
    if (!tex) return;
    QuadCorners pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = toPixels.Apply(corners[i]);
    SDL_Renderer* r = device->Native();
    if (IsRectangle(pixels, texels)) {
        const SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        CopyRectangle(r, tex, pixels, texels);
        return;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    DrawTriangles(r, tex, pixels, texels, texture.Width(), texture.Height(), ToSdl(color));
}

void DrawContext::DrawQuad(const RenderTexture& texture, const QuadCorners& corners, const QuadCorners& texels,
                           Color color) {
    ++quads;
    if (!device) return;
    SDL_Texture* tex = device->Bind(texture);
    if (!tex || tex == device->Target()) return;  // a target cannot show itself
    QuadCorners pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = toPixels.Apply(corners[i]);
    SDL_Renderer* r = device->Native();
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (IsRectangle(pixels, texels)) {
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        CopyRectangle(r, tex, pixels, texels);
        return;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    DrawTriangles(r, tex, pixels, texels, texture.Width(), texture.Height(), c);
}

void DrawContext::DrawSolidQuad(const QuadCorners& corners, Color color) {
    ++quads;
    if (!device || color.a <= 0) return;
    QuadCorners pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = toPixels.Apply(corners[i]);
    DrawTriangles(device->Native(), nullptr, pixels, pixels, 1, 1, ToSdl(color));
}
