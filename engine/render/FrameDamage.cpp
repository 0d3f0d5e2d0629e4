#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Rounding, the art grid and the renderer's own rotated copies may place a
// pixel or two beyond a quad's exact corners.
constexpr int BOUNDS_MARGIN = 2;
// Two rectangles are drawn as one when that adds no more than this many
// pixels: each rectangle costs a pass over the operations that reach it.
constexpr long JOIN_SLACK = 96 * 96;
// Past this share of the picture one whole redraw is cheaper.
constexpr double WHOLE_SHARE = 0.6;

long Area(const BlitRect& r) { return long(r.w) * long(r.h); }
bool Empty(const BlitRect& r) { return r.w <= 0 || r.h <= 0; }

BlitRect Union(const BlitRect& a, const BlitRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const BlitRect& a, const BlitRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool SameRect(const BlitRect& a, const BlitRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

bool DrawOp::operator==(const DrawOp& o) const {
    return kind == o.kind && source == o.source && version == o.version &&
           std::memcmp(corners, o.corners, sizeof corners) == 0 && std::memcmp(texels, o.texels, sizeof texels) == 0 &&
           color == o.color && blend == o.blend && SameRect(clip, o.clip) && SameRect(bounds, o.bounds);
}

void FrameDamage::Begin(int w, int h) {
    width = w;
    height = h;
    offPicture = false;
    ops.clear();
}

void FrameDamage::Add(DrawOp op) { ops.push_back(op); }

BlitRect FrameDamage::QuadBounds(const float corners[8], const BlitRect& clip) {
    float x0 = corners[0], x1 = corners[0], y0 = corners[1], y1 = corners[1];
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[2 * i]);
        x1 = std::max(x1, corners[2 * i]);
        y0 = std::min(y0, corners[2 * i + 1]);
        y1 = std::max(y1, corners[2 * i + 1]);
    }
    // Far off the picture (or not a number): the clip bounds it.
    constexpr float FAR = 1e7f;
    if (!(x0 > -FAR && y0 > -FAR && x1 < FAR && y1 < FAR)) return clip;
    const BlitRect quad{int(std::floor(x0)) - BOUNDS_MARGIN, int(std::floor(y0)) - BOUNDS_MARGIN,
                        int(std::ceil(x1)) - int(std::floor(x0)) + 2 * BOUNDS_MARGIN,
                        int(std::ceil(y1)) - int(std::floor(y0)) + 2 * BOUNDS_MARGIN};
    return Intersection(quad, clip);
}

void FrameDamage::Merge(std::vector<BlitRect>& rects, size_t limit) {
    // Rectangles must end apart: a blended picture drawn twice over a shared
    // pixel would blend twice.
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                const BlitRect u = Union(rects[i], rects[j]);
                if (Overlap(rects[i], rects[j]) || Area(u) <= Area(rects[i]) + Area(rects[j]) + JOIN_SLACK) {
                    rects[i] = u;
                    rects.erase(rects.begin() + long(j));
                    joined = true;
                }
            }
    }
    while (rects.size() > limit) {
        size_t bestI = 0, bestJ = 1;
        long bestGrowth = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long growth = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] = Union(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + long(bestJ));
        Merge(rects, limit);  // the joined one may now overlap another
    }
}

void FrameDamage::AddBounds(const DrawOp& op) {
    if (Empty(op.bounds)) return;
    // Joined as they come, so a long run of changed glyphs stays a few rectangles.
    for (BlitRect& r : damage) {
        const BlitRect u = Union(r, op.bounds);
        if (Area(u) <= Area(r) + Area(op.bounds) + JOIN_SLACK) {
            r = u;
            return;
        }
    }
    damage.push_back(op.bounds);
    if (damage.size() > 4 * MAX_RECTS) Merge(damage, MAX_RECTS);
}

void FrameDamage::WholePicture() {
    damage.assign(1, BlitRect{0, 0, width, height});
}

const std::vector<BlitRect>& FrameDamage::Compare() {
    damage.clear();
    const bool comparable = havePrevious && previousWidth == width && previousHeight == height;
    if (!comparable) {
        WholePicture();
    } else if (offPicture || previousOffPicture) {
        if (ops != previous) WholePicture();
    } else {
        // What both frames begin and end with is drawn alike; what lies between differs.
        size_t prefix = 0;
        const size_t shorter = std::min(ops.size(), previous.size());
        while (prefix < shorter && ops[prefix] == previous[prefix]) ++prefix;
        size_t suffix = 0;
        while (suffix < shorter - prefix && ops[ops.size() - 1 - suffix] == previous[previous.size() - 1 - suffix])
            ++suffix;
        for (size_t i = prefix; i + suffix < ops.size(); ++i) AddBounds(ops[i]);
        for (size_t i = prefix; i + suffix < previous.size(); ++i) AddBounds(previous[i]);
        Merge(damage, MAX_RECTS);
        long area = 0;
        for (const BlitRect& r : damage) area += Area(r);
        if (double(area) > WHOLE_SHARE * double(width) * double(height)) WholePicture();
    }
    std::swap(ops, previous);
    previousOffPicture = offPicture;
    previousWidth = width;
    previousHeight = height;
    havePrevious = true;
    return damage;
}
