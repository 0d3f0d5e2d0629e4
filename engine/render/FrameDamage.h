#pragma once
// What a frame draws, as a list of the drawing operations that reach the
// picture, and what differs between two such lists. A picture that still
// holds the last frame needs only the rectangles where the lists differ
// redrawn: a pixel outside them is painted by the same operations, in the
// same order, in both frames.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "engine/render/PixelBlit.h"

struct DrawOp {
    enum class Kind : uint8_t { Texture, Solid, Fill, MaskedRun };
    Kind kind = Kind::Texture;
    const void* source = nullptr;  // the texture drawn, or null
    uint32_t version = 0;          // the texture's pixels' version
    float corners[8] = {};         // in target pixels
    float texels[8] = {};
    uint32_t color = 0;
    bool blend = false;
    BlitRect clip;      // where the operation may paint
    BlitRect bounds;    // what it may paint: inside clip, empty when nothing
    bool operator==(const DrawOp& o) const;
};

class FrameDamage {
public:
    // Starts a frame's list for a picture of this size.
    void Begin(int width, int height);
    void Add(DrawOp op);
    // The frame draws into another target too (a camera's own picture), which
    // this list does not follow pixel by pixel: any change redraws it all.
    void MarkOffPicture() { offPicture = true; }

    // After the list of a frame: the rectangles to redraw, compared with the
    // previous frame's list (which is then replaced). None: the picture is
    // already right; one rectangle the size of the picture: redraw it all.
    const std::vector<BlitRect>& Compare();
    // Forgets the previous frame: the next Compare asks for the whole picture.
    void Invalidate() { havePrevious = false; }

    const std::vector<DrawOp>& Ops() const { return ops; }

    // The bounds of a quad's corners (target pixels) inside clip.
    static BlitRect QuadBounds(const float corners[8], const BlitRect& clip);
    // Joins rectangles that lie close, and all of them when few remain
    // worth keeping apart; at most `limit` are left.
    static void Merge(std::vector<BlitRect>& rects, size_t limit);

private:
    static constexpr size_t MAX_RECTS = 6;
    int width = 0, height = 0;
    bool offPicture = false, previousOffPicture = false;
    bool havePrevious = false;
    int previousWidth = 0, previousHeight = 0;
    std::vector<DrawOp> ops, previous;
    std::vector<BlitRect> damage;

    void AddBounds(const DrawOp& op);
    void WholePicture();
};
