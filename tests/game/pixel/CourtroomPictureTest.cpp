// The courtroom as drawn on two screens of the smallest view (240 art pixels
// tall): the picture fills every row, and with the texts (drawn at screen
// resolution) switched off every art pixel is a whole k x k block.
#include <gtest/gtest.h>
#include "engine/render/Screen.h"
#include "engine/render/VideoModule.h"
#include "engine/text/TextRenderer.h"
#include "game/pixel/ReferenceResolutionSetter.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
class CourtroomPictureTest : public CourtroomTest {
protected:
    void TearDown() override {
        Screen::Reset();
        CourtroomTest::TearDown();
    }
    static uint32_t At(const PixelImage& image, int x, int y) {
        return image.rgba[size_t(y) * size_t(image.width) + size_t(x)];
    }
};

TEST_F(CourtroomPictureTest, FillsEveryRowWithWholeArtPixelBlocks) {
    struct Case {
        int width, height, factor;
    };
    for (const Case& c : {Case{1280, 720, 3}, Case{2560, 1440, 5}}) {
        Screen::SetSize(c.width, c.height);
        OpenCourtroom();
        Frames(120);  // the intro has the defendant in the dock and the bench in place
        ASSERT_EQ(ReferenceResolutionSetter::Instance()->ScaleFactor(), c.factor);
        for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>()) text->SetEnabled(false);
        PixelImage image;
        std::string error;
        ASSERT_TRUE(VideoModule::RenderToBuffer(image, &error)) << error;
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);

        const uint32_t black = 0x000000FFu;
        for (int y : {0, c.height - 1}) {
            int blackPixels = 0;
            for (int x = 0; x < c.width; ++x) blackPixels += At(image, x, y) == black;
            EXPECT_LT(blackPixels, c.width / 2) << c.width << "x" << c.height << ": row " << y << " is a border";
        }
        // The picture is centred; its art grid starts at its left edge.
        const int k = c.factor;
        const int pictureWidth = c.width / k / 2 * 2 * k;
        const int left = (c.width - pictureWidth) / 2;
        int broken = 0;
        for (int by = 0; by + k <= c.height; by += k)
            for (int bx = left; bx + k <= left + pictureWidth; bx += k) {
                const uint32_t first = At(image, bx, by);
                bool whole = true;
                for (int y = by; y < by + k && whole; ++y)
                    for (int x = bx; x < bx + k && whole; ++x) whole = At(image, x, y) == first;
                broken += !whole;
            }
        EXPECT_EQ(broken, 0) << c.width << "x" << c.height << ": blocks that are not one art pixel";
    }
}
}  // namespace
