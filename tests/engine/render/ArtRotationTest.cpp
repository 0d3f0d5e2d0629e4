// Turned pictures resampled on the art grid: unturned they are the sprite
// itself, a quarter turn moves every texel where it belongs, a picture at
// rest is made once wherever it stands, and the cache stays within bounds.
#include "engine/render/ArtRotation.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "engine/render/Texture.h"

namespace {
// A 4 x 6 texture whose every texel is its own value.
Texture Numbered() {
    std::vector<uint32_t> rgba;
    for (uint32_t i = 0; i < 24; ++i) rgba.push_back(0x01000000u * (i + 1) | 0xFFu);
    return Texture(4, 6, rgba);
}

// The corners (bottom-left first, y down) of a w x h rectangle centred on
// `centre` and turned a quarter turn clockwise on screen per `quarters`.
QuadCorners Quad(Vec2 centre, float w, float h, int quarters) {
    Vec2 along{w, 0}, up{0, -h};
    for (int q = 0; q < quarters; ++q) along = {-along.y, along.x}, up = {-up.y, up.x};
    const Vec2 bottomLeft = centre - (along + up) * 0.5f;
    return {bottomLeft, bottomLeft + along, bottomLeft + along + up, bottomLeft + up};
}

const QuadCorners WHOLE{Vec2(0, 6), Vec2(4, 6), Vec2(4, 0), Vec2(0, 0)};

class ArtRotationTest : public ::testing::Test {
protected:
    void SetUp() override { ArtRotation::Clear(); }
    void TearDown() override { ArtRotation::Clear(); }
};

TEST_F(ArtRotationTest, UnturnedItIsTheSpriteAndAQuarterTurnMovesEveryTexel) {
    const Texture source = Numbered();
    ArtRotation::Placed placed;
    ASSERT_TRUE(ArtRotation::Place(source, Quad({10.3f, 20.2f}, 4, 6, 0), WHOLE, placed));
    ASSERT_EQ(placed.picture->Width(), 4);
    ASSERT_EQ(placed.picture->Height(), 6);
    EXPECT_EQ(placed.left, 8);  // the centre snapped to the grid line at (10, 20)
    EXPECT_EQ(placed.top, 17);
    EXPECT_EQ(placed.picture->Pixels(), source.Pixels());

    ASSERT_TRUE(ArtRotation::Place(source, Quad({10, 20}, 4, 6, 1), WHOLE, placed));
    ASSERT_EQ(placed.picture->Width(), 6);
    ASSERT_EQ(placed.picture->Height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)  // turned clockwise: the bottom row becomes the left column
            EXPECT_EQ(placed.picture->Pixel(x, y), source.Pixel(y, 5 - x)) << x << "," << y;
}

TEST_F(ArtRotationTest, ASpriteAtRestIsResampledOnceWhereverItStands) {
    const Texture source = Numbered();
    ArtRotation::Placed first, moved;
    const QuadCorners tilted = Quad({3.4f, 5.1f}, 5, 7.5f, 0);
    QuadCorners turned = tilted;
    for (Vec2& c : turned)
        c = Vec2{3.4f + (c.x - 3.4f) * 0.99f - (c.y - 5.1f) * 0.14f,
                 5.1f + (c.x - 3.4f) * 0.14f + (c.y - 5.1f) * 0.99f};
    ASSERT_TRUE(ArtRotation::Place(source, turned, WHOLE, first));
    QuadCorners elsewhere = turned;
    for (Vec2& c : elsewhere) c = c + Vec2{40.05f, -12.05f};
    ASSERT_TRUE(ArtRotation::Place(source, elsewhere, WHOLE, moved));
    EXPECT_EQ(moved.picture, first.picture);
    EXPECT_EQ(moved.left - first.left, 40);
    EXPECT_EQ(moved.top - first.top, -12);
    EXPECT_EQ(ArtRotation::CachedPictures(), 1u);
}

TEST_F(ArtRotationTest, TheCacheLetsTheLeastRecentlyUsedGoAndRefusesHugePictures) {
    const Texture big(300, 300);
    const QuadCorners all{Vec2(0, 300), Vec2(300, 300), Vec2(300, 0), Vec2(0, 0)};
    ArtRotation::Placed placed;
    const size_t fit = ArtRotation::MAX_CACHED_PIXELS / (300 * 300);
    for (size_t angle = 0; angle < fit + 5; ++angle) {
        QuadCorners turned = Quad({500, 500}, 300, 300, 0);
        const float c = std::cos(float(angle) * 0.02f), s = std::sin(float(angle) * 0.02f);
        for (Vec2& p : turned)
            p = Vec2{500 + (p.x - 500) * c - (p.y - 500) * s, 500 + (p.x - 500) * s + (p.y - 500) * c};
        ASSERT_TRUE(ArtRotation::Place(big, turned, all, placed)) << angle;
    }
    EXPECT_LE(ArtRotation::CachedPictures(), fit);
    const Texture huge(600, 20);
    const QuadCorners wide{Vec2(0, 20), Vec2(600, 20), Vec2(600, 0), Vec2(0, 0)};
    EXPECT_FALSE(ArtRotation::Place(huge, Quad({0, 0}, 600, 20, 0), wide, placed));
}
}  // namespace
