#pragma once
// Turned pictures on an art grid. Sampled at the screen's resolution, a
// turned sprite breaks its outline into steps of mixed sizes; instead it is
// resampled once into a picture at art resolution (the texel under each art
// pixel's centre) and drawn like an upright sprite: whole k x k blocks,
// resting on whole art pixels. Pictures are kept per step of angle and size,
// so a sprite at rest costs a lookup a frame.
#include <cstddef>
#include "engine/render/DrawContext.h"

class Texture;

class ArtRotation {
public:
    static constexpr int ANGLE_STEPS = 360;  // a turn
    static constexpr int LENGTH_STEPS = 16;  // an art pixel
    // What the cache may hold before it lets the least recently used go, and
    // the largest picture it makes (larger ones keep the screen's sampling).
    static constexpr size_t MAX_CACHED_PIXELS = size_t(1) << 21;
    static constexpr int MAX_SIDE = 512;

    struct Placed {
        const Texture* picture = nullptr;  // valid until the next Place
        int left = 0, top = 0;             // its top-left art pixel, from the grid's origin
    };
    // `corners` of a turned rectangle in art pixels from the grid's origin
    // (y down), bottom-left first as DrawContext gives them; `texels` whole.
    // False when it covers no art pixel's centre or is too large to keep.
    static bool Place(const Texture& source, const QuadCorners& corners, const QuadCorners& texels, Placed& out);
    static size_t CachedPictures();
    static void Clear();
};
