#pragma once
#include <cmath>

// The courtroom's art is drawn at 25 art pixels per world unit; layouts that
// place things by code keep them on that grid so they stay crisp.
namespace ArtGrid {
inline constexpr float PIXELS_PER_UNIT = 25;
inline constexpr float PIXEL = 1.0f / PIXELS_PER_UNIT;  // world units

inline float Round(float v) { return std::round(v * PIXELS_PER_UNIT) / PIXELS_PER_UNIT; }
// The small slack keeps a value already on the grid where it is, whatever its float rounding.
inline float Floor(float v) { return std::floor(v * PIXELS_PER_UNIT + 1e-3f) / PIXELS_PER_UNIT; }
inline float Ceil(float v) { return std::ceil(v * PIXELS_PER_UNIT - 1e-3f) / PIXELS_PER_UNIT; }
}  // namespace ArtGrid
