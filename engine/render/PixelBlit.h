#pragma once
// Our own copy of a texture rectangle into 32-bit ARGB memory, each texel
// an exact k x k block: what the software renderer spends most of a frame
// on, done without an enlarged copy of the texture and several times faster
// than SDL's stretching blitter. Colour and alpha modulation and blending
// follow SDL's software blitter to the bit, so either path draws the same
// picture.
#include <cstdint>

class Texture;

struct PixelTarget {
    uint32_t* pixels = nullptr;  // ARGB8888, top row first
    int pitch = 0;               // pixels per row
    int width = 0, height = 0;
};

struct BlitRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The part two rectangles share; empty (w or h 0) when they miss.
inline BlitRect Intersection(const BlitRect& a, const BlitRect& b) {
    const int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    const int x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const int y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

// 0xRRGGBBAA from the four bytes.
inline uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
}

struct PixelBlit {
    // Texels [src] of `texture` drawn `scale` times enlarged with their
    // top-left corner at (x, y), inside `clip`. `mod` is 0xRRGGBBAA;
    // without `blend` the texels replace what is there.
    static void Copy(const PixelTarget& target, const BlitRect& clip, const Texture& texture, const BlitRect& src,
                     int x, int y, int scale, bool flipX, bool flipY, uint32_t mod, bool blend);
    // Texels [src] stretched over [dst] (upright), nearest texel per pixel.
    static void Stretch(const PixelTarget& target, const BlitRect& clip, const Texture& texture, const BlitRect& src,
                        const BlitRect& dst, bool flipX, bool flipY, uint32_t mod, bool blend);
    // Any other parallelogram (scaled by a fraction, turned, mirrored): each
    // pixel whose centre falls inside takes the texel under it. Corners are
    // in target pixels, texel corners in texels, both in the order
    // bottom-left, bottom-right, top-right, top-left.
    static void Sample(const PixelTarget& target, const BlitRect& clip, const Texture& texture, const float corners[8],
                       const float texels[8], uint32_t mod, bool blend);
};
