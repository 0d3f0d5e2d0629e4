// The courtroom as drawn on two screens of the smallest view (240 art pixels
// tall): the picture fills every row, and with the texts (drawn at screen
// resolution) switched off every art pixel is a whole k x k block; so are
// tilted vote tokens and turned papers, at 1080p, 1440p and 4K.
#include <gtest/gtest.h>
#include "engine/render/Screen.h"
#include "engine/render/VideoModule.h"
#include "engine/text/TextRenderer.h"
#include "game/jury/Vote.h"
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
    // The k x k blocks of a centred picture (its art grid starts at its left
    // edge) that are not one colour.
    static int BrokenBlocks(const PixelImage& image, int k) {
        const int pictureWidth = image.width / k / 2 * 2 * k;
        const int left = (image.width - pictureWidth) / 2;
        int broken = 0;
        for (int by = 0; by + k <= image.height; by += k)
            for (int bx = left; bx + k <= left + pictureWidth; bx += k) {
                const uint32_t first = At(image, bx, by);
                bool whole = true;
                for (int y = by; y < by + k && whole; ++y)
                    for (int x = bx; x < bx + k && whole; ++x) whole = At(image, x, y) == first;
                broken += !whole;
            }
        return broken;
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
        EXPECT_EQ(BrokenBlocks(image, c.factor), 0)
            << c.width << "x" << c.height << ": blocks that are not one art pixel";
    }
}

TEST_F(CourtroomPictureTest, TiltedTokensAndTurnedPapersAreWholeArtPixelBlocks) {
    // Tokens of both outcomes at tilts either way, off the art grid, one
    // narrowed by a flip, and a crumpled paper turned far round.
    struct Case {
        int width, height, factor;
    };
    const float tilts[] = {-14.6f, -7.3f, -1.4f, 3.1f, 8.8f, 13.9f};
    for (const Case& c : {Case{1920, 1080, 4}, Case{2560, 1440, 5}, Case{3840, 2160, 8}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Screen::SetSize(c.width, c.height);
        OpenCourtroom();
        Frames(120);
        ASSERT_EQ(ReferenceResolutionSetter::Instance()->ScaleFactor(), c.factor);
        std::vector<GameObject*> turned;
        for (size_t i = 0; i < std::size(tilts); ++i) {
            GameObject* token = Instantiate(Templates::Find("VoteToken"), Vec3{-5.3f + 2.03f * float(i), 0.71f, 0});
            ASSERT_NE(token, nullptr);
            token->GetComponent<Vote>()->Initialize(i % 2 == 0);
            token->transform().SetEulerAngles({0, 0, tilts[i]});
            if (i == 2) token->transform().SetLocalScale({0.6f, 1.25f, 1});
            turned.push_back(token);
        }
        GameObject* paper = Instantiate(Templates::Find("CrumpledPaper"), Vec3{6.17f, 0.33f, 0});
        ASSERT_NE(paper, nullptr);
        paper->transform().SetEulerAngles({0, 0, 137.5f});
        turned.push_back(paper);
        Frame();
        for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>()) text->SetEnabled(false);
        PixelImage with, without;
        std::string error;
        ASSERT_TRUE(VideoModule::RenderToBuffer(with, &error)) << error;
        EXPECT_EQ(BrokenBlocks(with, c.factor), 0) << what << ": blocks that are not one art pixel";
        for (GameObject* object : turned) object->SetActive(false);
        ASSERT_TRUE(VideoModule::RenderToBuffer(without, &error)) << error;
        size_t changed = 0;  // the tokens are there: about 18 x 22 art pixels each
        for (size_t i = 0; i < with.rgba.size(); ++i) changed += with.rgba[i] != without.rgba[i];
        EXPECT_GT(changed, std::size(tilts) * 300 * size_t(c.factor * c.factor)) << what;
        for (GameObject* object : turned) World::Destroy(object);
    }
}
}  // namespace
