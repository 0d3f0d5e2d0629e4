// The whole pixel scheme drawn headless: camera into a low-resolution target,
// shown on a canvas scaled up by the whole-number factor.
#include <gtest/gtest.h>
#include "engine/assets/PixelMap.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoModule.h"
#include "game/pixel/ReferenceResolutionSetter.h"
#include "support/TestGame.h"

namespace {
// Packed as RGBA with red in the highest byte and alpha in the lowest, so all four are opaque.
constexpr uint32_t RED = 0xFF0000FFu, BLUE = 0x0000FFFFu, BLACK = 0x000000FFu, WALL = 0x404040FFu;

// Wires the chain a picture passes through: the camera draws into a target made by the
// RenderTextureSetter, and the RawImage on the canvas shows it. The ReferenceResolutionSetter
// picks the size and reaches camera and image through that setter.
class PixelPictureTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        GameObject* cam = World::CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Not black, so the checks can tell the empty scene from the border around the picture.
        camera->backgroundColor = Color::FromRGBA(WALL);
        GameObject* canvas = World::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* image = World::CreateObject("Picture", &canvas->transform())->AddComponent<RawImage>();
        GameObject* pixel = World::CreateObject("Pixel");
        auto* textures = pixel->AddComponent<RenderTextureSetter>();
        textures->pixelSceneCameras = {camera};
        textures->renderImages = {image};
        auto* setter = pixel->AddComponent<ReferenceResolutionSetter>();
        setter->renderTextureSetter = textures;
        // Red on the left, blue on the right: one target pixel each at 100 per unit.
        PixelSprite s;
        s.name = "picture_pair";
        // Both rows are alike, so the checks don't depend on which row is stored first.
        s.image = {2, 2, {RED, BLUE, RED, BLUE}};
        s.pixelsPerUnit = 100;
        World::CreateObject("Pair")->AddComponent<SpriteRenderer>()->sprite = Sprites::Add(s);
    }
    void TearDown() override {
        // The screen size is set through static calls and would otherwise reach into the next
        // test.
        Screen::Reset();
        TestGame::TearDown();
    }
    static uint32_t At(const PixelImage& image, int x, int y) {
        return image.rgba[size_t(y) * size_t(image.width) + size_t(x)];
    }
    Camera* camera = nullptr;
};

TEST_F(PixelPictureTest, EveryTargetPixelIsAnExactBlockOnAnyScreen) {
    struct Case {
        int width, height, factor, letterbox;  // letterbox: black rows above the picture
    };
    // The factor times the target height gives the picture: 270 * 4 = 1080 and 240 * 6 = 1440 fill
    // their screens, while 280 * 4 = 1120 leaves (1536 - 1120) / 2 = 208 rows above and below.
    for (const Case& c : {Case{1920, 1080, 4, 0}, Case{2560, 1440, 6, 0}, Case{2048, 1536, 4, 208}}) {
        Screen::SetSize(c.width, c.height);
        // The setter needs a frame to take up the new size before anything is drawn.
        Frame();
        PixelImage image;
        ASSERT_TRUE(VideoModule::RenderToBuffer(image));
        ASSERT_EQ(image.width, c.width);
        const int cx = c.width / 2, cy = c.height / 2;
        // The sprite covers the 2 x 2 target pixels around the centre.
        for (int y = cy - c.factor; y < cy + c.factor; ++y) {
            // At 1920 wide and factor 4 the centre is 960: red covers columns 956 to 959, blue 960
            // to 963.
            for (int x = cx - c.factor; x < cx; ++x)
                ASSERT_EQ(At(image, x, y), RED) << c.width << " at " << x << "," << y;
            for (int x = cx; x < cx + c.factor; ++x)
                ASSERT_EQ(At(image, x, y), BLUE) << c.width << " at " << x << "," << y;
        }
        // One pixel beyond the block the wall must show, so the colours neither bleed nor grow:
        // columns 955 and 964 in the first case.
        EXPECT_EQ(At(image, cx - c.factor - 1, cy), WALL) << c.width;
        EXPECT_EQ(At(image, cx, cy + c.factor), WALL) << c.width;
        EXPECT_EQ(At(image, cx + c.factor, cy), WALL) << c.width;
        if (c.letterbox > 0) {
            // With 208 border rows, row 207 is the last black one, 208 the first of the picture,
            // and 1536 - 208 = 1328 the first black one below it.
            EXPECT_EQ(At(image, 10, c.letterbox - 1), BLACK);
            EXPECT_EQ(At(image, 10, c.letterbox), WALL);
            EXPECT_EQ(At(image, 10, c.height - c.letterbox), BLACK);
        }
    }
}
}  // namespace
