#include "engine/render/ArtRotation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/render/Texture.h"

namespace {
constexpr double TURN = 6.283185307179586;

// One resampled picture and what it was made from.
struct Entry {
    const Texture* source = nullptr;
    uint32_t version = 0;
    float texels[8] = {};
    int angle = 0, length1 = 0, length2 = 0;
    bool mirrored = false;
    std::unique_ptr<Texture> picture;
    int left = 0, top = 0;  // from the art pixel of the snapped centre
    uint64_t lastUse = 0;

    bool Same(const Entry& o) const {
        return source == o.source && version == o.version && angle == o.angle && length1 == o.length1 &&
               length2 == o.length2 && mirrored == o.mirrored && std::equal(texels, texels + 8, o.texels);
    }
};

struct Cache {
    std::vector<Entry> entries;
    size_t pixels = 0;
    uint64_t uses = 0;

    void Remove(size_t i) {
        pixels -= size_t(entries[i].picture->Width()) * size_t(entries[i].picture->Height());
        if (i + 1 != entries.size()) entries[i] = std::move(entries.back());
        entries.pop_back();
    }
    // Lets the least recently used go until `more` pixels fit.
    void MakeRoom(size_t more) {
        while (!entries.empty() && pixels + more > ArtRotation::MAX_CACHED_PIXELS) {
            size_t oldest = 0;
            for (size_t i = 1; i < entries.size(); ++i)
                if (entries[i].lastUse < entries[oldest].lastUse) oldest = i;
            Remove(oldest);
        }
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The rectangle as the cache knows it: its edges rebuilt from the angle and
// lengths in whole steps, so every sprite of one key is the same shape.
struct Shape {
    Vec2 e1, e2;  // bottom edge (along the texels' rows), left edge (bottom to top)
    Vec2 phase;   // where the centre sits in its art pixel: 0 or a half
};

Shape ShapeOf(const Entry& key) {
    const double a = double(key.angle) / ArtRotation::ANGLE_STEPS * TURN;
    const Vec2 along{float(std::cos(a)), float(std::sin(a))};
    const Vec2 across = Vec2{-along.y, along.x} * (key.mirrored ? 1.f : -1.f);
    Shape s;
    s.e1 = along * (float(key.length1) / ArtRotation::LENGTH_STEPS);
    s.e2 = across * (float(key.length2) / ArtRotation::LENGTH_STEPS);
    // Upright, a sprite an odd number of art pixels wide has its centre in
    // the middle of an art pixel: kept when turned, so a small tilt moves no
    // edge by half an art pixel.
    const int w = int(std::lround(s.e1.Length())) % 2, h = int(std::lround(s.e2.Length())) % 2;
    const bool sideways = std::fabs(along.x) < std::fabs(along.y);
    s.phase = {0.5f * float(sideways ? h : w), 0.5f * float(sideways ? w : h)};
    return s;
}

// The texel under each art pixel's centre, for the rectangle centred on the
// snapped centre; the picture covers the art pixels whose centres it holds.
bool Resample(const Texture& source, Entry& entry, const Shape& s) {
    const Vec2 r0 = -(s.e1 + s.e2) * 0.5f;
    const Vec2 corners[4] = {r0, r0 + s.e1, r0 + s.e1 + s.e2, r0 + s.e2};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // Art pixel q (from the centre's) has its centre at q + 0.5 - phase.
    const int left = int(std::ceil(lo.x - 0.5f + s.phase.x)), right = int(std::floor(hi.x - 0.5f + s.phase.x));
    const int top = int(std::ceil(lo.y - 0.5f + s.phase.y)), bottom = int(std::floor(hi.y - 0.5f + s.phase.y));
    const int w = right - left + 1, h = bottom - top + 1;
    if (w <= 0 || h <= 0 || w > ArtRotation::MAX_SIDE || h > ArtRotation::MAX_SIDE) return false;

    const float* t = entry.texels;
    const Vec2 t0{t[0], t[1]}, along{t[2] - t[0], t[3] - t[1]}, up{t[6] - t[0], t[7] - t[1]};
    const float texLeft = std::min({t[0], t[2], t[4], t[6]}), texRight = std::max({t[0], t[2], t[4], t[6]});
    const float texTop = std::min({t[1], t[3], t[5], t[7]}), texBottom = std::max({t[1], t[3], t[5], t[7]});
    const float len1 = s.e1.SqrLength(), len2 = s.e2.SqrLength();
    std::vector<uint32_t> rgba(size_t(w) * size_t(h), 0u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vec2 d = Vec2{float(left + x) + 0.5f - s.phase.x, float(top + y) + 0.5f - s.phase.y} - r0;
            const float u = Vec2::Dot(d, s.e1) / len1, v = Vec2::Dot(d, s.e2) / len2;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            const Vec2 at = t0 + along * u + up * v;
            const int tx = int(std::clamp(std::floor(at.x), texLeft, texRight - 1));
            const int ty = int(std::clamp(std::floor(at.y), texTop, texBottom - 1));
            rgba[size_t(y) * size_t(w) + size_t(x)] = source.Pixel(tx, ty);
        }
    entry.picture = std::make_unique<Texture>(w, h, std::move(rgba));
    entry.left = left;
    entry.top = top;
    return true;
}
}  // namespace

bool ArtRotation::Place(const Texture& source, const QuadCorners& corners, const QuadCorners& texels, Placed& out) {
    const Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    Entry key;
    key.source = &source;
    key.version = source.Version();
    for (size_t i = 0; i < 4; ++i) {
        key.texels[2 * i] = texels[i].x;
        key.texels[2 * i + 1] = texels[i].y;
    }
    const double turns = std::atan2(double(e1.y), double(e1.x)) / TURN;
    key.angle = int(std::lround(turns * ANGLE_STEPS)) % ANGLE_STEPS;
    if (key.angle < 0) key.angle += ANGLE_STEPS;
    key.length1 = int(std::lround(e1.Length() * LENGTH_STEPS));
    key.length2 = int(std::lround(e2.Length() * LENGTH_STEPS));
    key.mirrored = e1.x * e2.y - e1.y * e2.x > 0;  // y down: an unmirrored left edge runs up the screen
    if (key.length1 <= 0 || key.length2 <= 0) return false;
    const Shape shape = ShapeOf(key);

    Cache& cache = TheCache();
    Entry* found = nullptr;
    for (Entry& e : cache.entries)
        if (e.Same(key)) {
            found = &e;
            break;
        }
    if (!found) {
        if (!Resample(source, key, shape)) return false;
        const size_t size = size_t(key.picture->Width()) * size_t(key.picture->Height());
        cache.MakeRoom(size);
        cache.pixels += size;
        cache.entries.push_back(std::move(key));
        found = &cache.entries.back();
    }
    found->lastUse = ++cache.uses;
    // The centre on the art grid: on a line, or in the middle of an art pixel.
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const int cellX = int(std::floor(centre.x - shape.phase.x + 0.5f));
    const int cellY = int(std::floor(centre.y - shape.phase.y + 0.5f));
    out.picture = found->picture.get();
    out.left = cellX + found->left;
    out.top = cellY + found->top;
    return true;
}

size_t ArtRotation::CachedPictures() { return TheCache().entries.size(); }

void ArtRotation::Clear() {
    Cache& cache = TheCache();
    cache.entries.clear();
    cache.pixels = 0;
}
