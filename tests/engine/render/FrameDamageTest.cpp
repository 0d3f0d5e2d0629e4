// What two frames' drawing lists say must be redrawn.
#include "engine/render/FrameDamage.h"
#include <gtest/gtest.h>

namespace {
// Corners run bottom-left, bottom-right, top-right, top-left with y down: Quad(10, 10, 20, 20)
// gives (10,30), (30,30), (30,10), (10,10). The bounds are computed last because they need both
// the corners and the clip.
DrawOp Quad(float x, float y, float w, float h, uint32_t color = 0xFFFFFFFFu) {
    DrawOp op;
    const float c[8] = {x, y + h, x + w, y + h, x + w, y, x, y};
    for (int i = 0; i < 8; ++i) op.corners[i] = c[i];
    op.color = color;
    op.clip = {0, 0, 1000, 1000};
    op.bounds = FrameDamage::QuadBounds(op.corners, op.clip);
    return op;
}

// Rectangles are half-open, so sharing an edge is not overlapping: one at x 0 with width 10 and
// another at x 10 pass, since 10 < 10 is false.
bool Disjoint(const std::vector<BlitRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const BlitRect &a = rects[i], &b = rects[j];
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) return false;
        }
    return true;
}

bool Covers(const std::vector<BlitRect>& rects, int x, int y) {
    for (const BlitRect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

// Runs one frame in the order Begin, Add for each op, the optional mark, then Compare. Calling it
// again with the same damage object compares against the previous call, so tests run it once just
// to set the baseline and ignore the result.
std::vector<BlitRect> Frame(FrameDamage& damage, const std::vector<DrawOp>& ops, bool offPicture = false) {
    damage.Begin(1000, 1000);
    for (const DrawOp& op : ops) damage.Add(op);
    if (offPicture) damage.MarkOffPicture();
    return damage.Compare();
}

TEST(FrameDamageTest, TheFirstFrameIsWholeAndARepeatIsNothing) {
    FrameDamage damage;
    const std::vector<DrawOp> ops{Quad(0, 0, 1000, 1000), Quad(10, 10, 20, 20)};
    const auto first = Frame(damage, ops);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].w, 1000);
    EXPECT_TRUE(Frame(damage, ops).empty());
    // After this the same list that just gave nothing must give one rectangle again.
    damage.Invalidate();
    EXPECT_EQ(Frame(damage, ops).size(), 1u);
}

TEST(FrameDamageTest, WhatMovedIsRedrawnWhereItWasAndWhereItIs) {
    struct Case {
        const char* what;
        std::vector<DrawOp> before, after;
        // Points to probe. Those that must be covered are centres of changed quads: the one moved
        // from (100,100) to (500,100), 20 wide, is probed at (110,110) and (510,110). The others
        // lie where nothing changed.
        std::vector<std::pair<int, int>> mustCover, mayNotCover;
    };
    const DrawOp back = Quad(0, 0, 1000, 1000), top = Quad(900, 900, 50, 50);
    const std::vector<Case> cases{
        {"moved", {back, Quad(100, 100, 20, 20), top}, {back, Quad(500, 100, 20, 20), top},
         {{110, 110}, {510, 110}}, {{300, 700}, {920, 920}}},
        {"appeared", {back, top}, {back, Quad(200, 600, 30, 30), top}, {{215, 615}}, {{600, 200}}},
        {"gone", {back, Quad(200, 600, 30, 30), top}, {back, top}, {{215, 615}}, {{600, 200}}},
        {"recoloured", {back, Quad(40, 40, 10, 10, 1)}, {back, Quad(40, 40, 10, 10, 2)}, {{45, 45}}, {{500, 500}}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps the previous case's frame out of the comparison.
        FrameDamage damage;
        Frame(damage, c.before);
        const auto rects = Frame(damage, c.after);
        EXPECT_TRUE(Disjoint(rects)) << c.what;
        for (auto [x, y] : c.mustCover) EXPECT_TRUE(Covers(rects, x, y)) << c.what << " " << x << "," << y;
        for (auto [x, y] : c.mayNotCover) EXPECT_FALSE(Covers(rects, x, y)) << c.what << " " << x << "," << y;
    }
}

TEST(FrameDamageTest, ManyChangesEndAsAFewApartRectanglesOrTheWholePicture) {
    FrameDamage damage;
    std::vector<DrawOp> before{Quad(0, 0, 1000, 1000)}, after{Quad(0, 0, 1000, 1000)};
    // Both lists place the quads identically and differ only in colour, 1 against 2. For i = 30
    // the corner is (690, 210), as 1110 % 900 = 210, and the probe below adds 4 to hit the middle
    // of the 8 x 8 quad. Forty changes must fit in at most six rectangles, so some have to share
    // one.
    for (int i = 0; i < 40; ++i) {  // a scatter of small changes
        before.push_back(Quad(float(i * 23 % 900), float(i * 37 % 900), 8, 8, 1));
        after.push_back(Quad(float(i * 23 % 900), float(i * 37 % 900), 8, 8, 2));
    }
    Frame(damage, before);
    const auto rects = Frame(damage, after);
    EXPECT_LE(rects.size(), 6u);
    EXPECT_TRUE(Disjoint(rects));
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(Covers(rects, i * 23 % 900 + 4, i * 37 % 900 + 4)) << i;

    // The previous frame was this same list, so only the first op differs, and its bounds are the
    // full picture.
    after[0] = Quad(0, 0, 1000, 1000, 7);  // the background itself changed
    const auto whole = Frame(damage, after);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].w * whole[0].h, 1000 * 1000);
}

TEST(FrameDamageTest, AFrameDrawingIntoAnotherTargetIsRedrawnWholeWhenAnythingChanged) {
    FrameDamage damage;
    const std::vector<DrawOp> a{Quad(0, 0, 1000, 1000), Quad(5, 5, 5, 5, 1)};
    std::vector<DrawOp> b = a;
    b[1] = Quad(5, 5, 5, 5, 2);
    Frame(damage, a, true);
    EXPECT_TRUE(Frame(damage, a, true).empty());
    // Only a 5 x 5 quad changed colour, yet with the mark set the result must be a single
    // rectangle of full width.
    const auto rects = Frame(damage, b, true);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].w, 1000);
}
}  // namespace
