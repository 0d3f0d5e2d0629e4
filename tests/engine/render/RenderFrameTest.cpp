// Headless frames drawn with the software renderer, checked pixel by pixel.
#include <gtest/gtest.h>
#include "engine/assets/PixelMap.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClipRect2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RawImage.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoModule.h"
#include "support/TestGame.h"

namespace {
constexpr uint32_t RED = 0xFF0000FFu, GREEN = 0x00FF00FFu, BLUE = 0x0000FFFFu, WHITE = 0xFFFFFFFFu;
constexpr uint32_t BACKGROUND = 0x202020FFu;

constexpr uint32_t BLACK = 0x000000FFu;

const Sprite* MakeSprite(const char* name, int w, int h, std::vector<uint32_t> rgba, float ppu = 25,
                         Vec2 pivot = {0.5f, 0.5f}) {
    PixelSprite s;
    s.name = name;
    s.image = {w, h, std::move(rgba)};
    s.pixelsPerUnit = ppu;
    s.pivotX = pivot.x;
    s.pivotY = pivot.y;
    return Sprites::Add(s);
}

// 2 x 2 art pixels: red green / blue white (top row first).
const Sprite* Checker() { return MakeSprite("test_checker", 2, 2, {RED, GREEN, BLUE, WHITE}); }

class RenderFrameTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Screen::SetSize(1920, 1080);
        GameObject* camObject = World::CreateObject("Main Camera");
        camObject->transform().SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 5.4f;
        camera->backgroundColor = Color::FromRGBA(BACKGROUND);
    }
    void TearDown() override {
        Screen::Reset();
        TestGame::TearDown();
    }
    PixelImage Render() {
        PixelImage image;
        std::string error;
        EXPECT_TRUE(VideoModule::RenderToBuffer(image, &error)) << error;
        return image;
    }
    static uint32_t At(const PixelImage& image, int x, int y) {
        return image.rgba[size_t(y) * size_t(image.width) + size_t(x)];
    }

    // The camera draws into a 480 x 270 target that a canvas image shows over
    // the whole 1920 x 1080 screen: each target pixel a 4 x 4 block.
    RenderTexture* ShowCameraThroughQuarterTarget() {
        RenderTexture* target = RenderTexture::Create(480, 270);
        camera->targetTexture = target;
        camera->orthographicSize = 1.35f;
        GameObject* canvas = World::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* image = World::CreateObject("Picture", &canvas->transform())->AddComponent<RawImage>();
        image->texture = target;
        image->size = {1920, 1080};
        return target;
    }

    SpriteRenderer* AddSprite(const char* name, const Sprite* sprite, Vec3 at = {0, 0, 0}) {
        GameObject* o = World::CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }
    // Every pixel of the block [x0, x1) x [y0, y1) has this colour.
    static ::testing::AssertionResult Block(const PixelImage& image, int x0, int y0, int x1, int y1, uint32_t colour) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(image, x, y) != colour)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                                         << At(image, x, y) << ", expected " << colour;
        return ::testing::AssertionSuccess();
    }

    Camera* camera = nullptr;
};

TEST_F(RenderFrameTest, ArtPixelIsAnExactFourByFourBlockAt1080p) {
    GameObject* o = World::CreateObject("Checker");
    o->AddComponent<SpriteRenderer>()->sprite = Checker();
    PixelImage image = Render();
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 1080);
    // The sprite spans 0.08 units around the origin: target pixels 956..963 and 536..543.
    for (int y = 530; y < 550; ++y)
        for (int x = 950; x < 970; ++x) {
            uint32_t expected = BACKGROUND;
            if (x >= 956 && x < 964 && y >= 536 && y < 544) {
                const int ax = (x - 956) / 4, ay = (y - 536) / 4;
                expected = ay == 0 ? (ax == 0 ? RED : GREEN) : (ax == 0 ? BLUE : WHITE);
            }
            ASSERT_EQ(At(image, x, y), expected) << "at " << x << "," << y;
        }
}

TEST_F(RenderFrameTest, FlipMirrorsAboutThePivotAndColourTints) {
    auto* r = AddSprite("Checker", Checker());
    r->flipX = true;
    r->color = {1, 1, 1, 1};
    PixelImage image = Render();
    EXPECT_TRUE(Block(image, 956, 536, 960, 540, GREEN));
    EXPECT_TRUE(Block(image, 960, 536, 964, 540, RED));
    r->flipX = false;
    r->flipY = true;
    r->color = {1, 0, 0, 1};
    image = Render();
    // Upside down and tinted red: blue (now top-left) turns black, white (top-right) red.
    EXPECT_TRUE(Block(image, 956, 536, 960, 540, BLACK));
    EXPECT_TRUE(Block(image, 960, 536, 964, 540, RED));
    EXPECT_TRUE(Block(image, 956, 540, 960, 544, RED));
    EXPECT_TRUE(Block(image, 960, 540, 964, 544, BLACK));
}

TEST_F(RenderFrameTest, RotatedAndScaledSpritesKeepTheirArtPixels) {
    // 2 x 1: red then green; turned a quarter to the left, red ends up below green.
    auto* r = AddSprite("Bar", MakeSprite("test_bar", 2, 1, {RED, GREEN}));
    r->transform().SetEulerAngles({0, 0, 90});
    r->transform().SetLocalScale({2, 2, 1});  // each art pixel 8 x 8
    PixelImage image = Render();
    EXPECT_TRUE(Block(image, 957, 541, 963, 547, RED));
    EXPECT_TRUE(Block(image, 957, 533, 963, 539, GREEN));
    EXPECT_EQ(At(image, 950, 540), BACKGROUND);
}

TEST_F(RenderFrameTest, LowResolutionTargetIsScaledUpByWholePixels) {
    RenderTexture* target = ShowCameraThroughQuarterTarget();
    // One art pixel per target pixel (100 per unit): each becomes a 4 x 4 block on screen.
    AddSprite("Checker", MakeSprite("test_fine", 2, 2, {RED, GREEN, BLUE, WHITE}, 100));
    PixelImage frame = Render();
    EXPECT_TRUE(Block(frame, 956, 536, 960, 540, RED));
    EXPECT_TRUE(Block(frame, 960, 536, 964, 540, GREEN));
    EXPECT_TRUE(Block(frame, 956, 540, 960, 544, BLUE));
    EXPECT_TRUE(Block(frame, 960, 540, 964, 544, WHITE));
    EXPECT_TRUE(Block(frame, 0, 0, 16, 16, BACKGROUND));
    RenderTexture::Destroy(target);
}

TEST_F(RenderFrameTest, WhatLaterOpaquePicturesHideIsLeftOutAndNothingMore) {
    // The pixel scheme's direct path (each target pixel a 4 x 4 block, art
    // snapped to that grid): a wall over the whole view, then a floor across
    // its bottom and a pillar down its right side, both past the view's edge
    // and with their inner edge on half a target pixel, so their pictures are
    // moved onto the grid, two pixels away from their bounds.
    RenderTexture* target = ShowCameraThroughQuarterTarget();
    const auto opaque = [](const char* name, int w, int h, uint32_t colour) {
        return MakeSprite(name, w, h, std::vector<uint32_t>(size_t(w) * size_t(h), colour), 100);
    };
    AddSprite("Wall", opaque("test_wall", 480, 270, RED));
    AddSprite("Floor", opaque("test_floor", 480, 120, BLUE), {0, -0.95f + 0.005f, 0})->sortingOrder = 1;
    AddSprite("Pillar", opaque("test_pillar", 120, 270, GREEN), {2.f + 0.005f, 0, 0})->sortingOrder = 2;
    PixelImage frame = Render();
    // Every pixel is painted by one of them: none is left as the picture's
    // memory was (the wall covers the view, so there is no clear).
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            const uint32_t p = At(frame, x, y);
            ASSERT_TRUE(p == RED || p == BLUE || p == GREEN) << x << "," << y << ": " << std::hex << p;
        }
    EXPECT_EQ(At(frame, 1000, 600), RED);
    EXPECT_EQ(At(frame, 1000, 1000), BLUE);
    EXPECT_EQ(At(frame, 1800, 100), GREEN);
    RenderTexture::Destroy(target);
}

TEST_F(RenderFrameTest, MaskHidesTheCoverWhereItsAlphaIsAboveTheCutoff) {
    // A red picture under a black cover drawn only outside the mask: the
    // scene transition's wipe. The mask's left pixel is opaque, its right one faint.
    AddSprite("Picture", MakeSprite("test_red", 2, 1, {RED, RED}));
    auto* cover = AddSprite("Cover", MakeSprite("test_cover", 2, 1, {BLACK, BLACK}));
    cover->sortingOrder = 10;
    cover->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    GameObject* m = World::CreateObject("Mask");
    auto* mask = m->AddComponent<SpriteMask>();
    mask->sprite = MakeSprite("test_mask", 2, 1, {0xFFFFFFFFu, 0xFFFFFF40u});

    struct Case {
        float cutoff;
        uint32_t left, right;
    };
    for (const Case& c : {Case{1, BLACK, BLACK}, Case{0.5f, RED, BLACK}, Case{0, RED, RED}}) {
        mask->alphaCutoff = c.cutoff;
        PixelImage image = Render();
        EXPECT_TRUE(Block(image, 956, 538, 960, 542, c.left)) << "cutoff " << c.cutoff;
        EXPECT_TRUE(Block(image, 960, 538, 964, 542, c.right)) << "cutoff " << c.cutoff;
        EXPECT_EQ(At(image, 900, 540), BACKGROUND);
    }

    // Inside the mask: drawn only where the mask covers.
    cover->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    mask->alphaCutoff = 0.5f;
    PixelImage image = Render();
    EXPECT_TRUE(Block(image, 956, 538, 960, 542, BLACK));
    EXPECT_TRUE(Block(image, 960, 538, 964, 542, RED));
}

TEST_F(RenderFrameTest, MaskedRunIsWholeAcrossTheRowsOfTheScreen) {
    // A masked run drawn over 800 rows: the run and the shapes go to the
    // picture a few rows at a time, so every seam must be invisible.
    constexpr Vec3 TALL{1, 200, 1};  // each art pixel 4 x 400
    AddSprite("Picture", MakeSprite("test_red", 2, 1, {RED, RED}))->transform().SetLocalScale(TALL);
    auto* cover = AddSprite("Cover", MakeSprite("test_cover", 2, 1, {BLACK, BLACK}));
    cover->transform().SetLocalScale(TALL);
    cover->sortingOrder = 10;
    cover->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    auto* mask = World::CreateObject("Mask")->AddComponent<SpriteMask>();
    mask->sprite = MakeSprite("test_diagonal", 2, 2, {0xFFFFFFFFu, 0xFFFFFF40u, 0xFFFFFF40u, 0xFFFFFFFFu});
    mask->transform().SetLocalScale(TALL);
    mask->alphaCutoff = 0.5f;
    PixelImage image = Render();
    EXPECT_TRUE(Block(image, 956, 140, 960, 540, RED));
    EXPECT_TRUE(Block(image, 960, 140, 964, 540, BLACK));
    EXPECT_TRUE(Block(image, 956, 540, 960, 940, BLACK));
    EXPECT_TRUE(Block(image, 960, 540, 964, 940, RED));
    EXPECT_EQ(At(image, 955, 300), BACKGROUND);
    EXPECT_EQ(At(image, 960, 139), BACKGROUND);
}

TEST_F(RenderFrameTest, ScrollSpeedShiftsATiledPicture) {
    auto* r = AddSprite("Strip", MakeSprite("test_strip", 2, 1, {RED, GREEN}));
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {0.16f, 0.04f};  // two repeats: R G R G over target pixels 952..967
    PixelImage image = Render();
    EXPECT_TRUE(Block(image, 952, 538, 956, 542, RED));
    EXPECT_TRUE(Block(image, 956, 538, 960, 542, GREEN));
    r->GetMaterial().SetColor("_ScrollSpeed", {0.5f, 0, 0, 0});
    Advance(1.0);  // half a repeat: one art pixel
    image = Render();
    EXPECT_TRUE(Block(image, 952, 538, 956, 542, GREEN));
    EXPECT_TRUE(Block(image, 956, 538, 960, 542, RED));
    EXPECT_TRUE(Block(image, 964, 538, 968, 542, RED));
}

TEST_F(RenderFrameTest, MainTexReplacesThePictureAndColorTints) {
    auto* r = AddSprite("Checker", Checker());
    r->GetMaterial().SetTexture("_MainTex", MakeSprite("test_white", 2, 2, {WHITE, WHITE, WHITE, WHITE}));
    r->GetMaterial().SetColor("_Color", {0, 0, 1, 1});
    PixelImage image = Render();
    EXPECT_TRUE(Block(image, 956, 536, 964, 544, BLUE));
}

TEST_F(RenderFrameTest, LinesAndCanvasImagesAreDrawn) {
    GameObject* l = World::CreateObject("Line");
    auto* line = l->AddComponent<LineRenderer>();
    line->positions = {{-1, 1, 0}, {1, 1, 0}};
    line->width = 0.04f;
    line->color = Color::FromRGBA(GREEN);
    GameObject* canvas = World::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* icon = World::CreateObject("Icon", &canvas->transform());
    icon->transform().SetLocalPosition({-500, 0, 0});
    auto* image = icon->AddComponent<RawImage>();
    image->sprite = Checker();
    image->size = {20, 20};
    PixelImage frame = Render();
    EXPECT_TRUE(Block(frame, 870, 439, 1050, 441, GREEN));  // y = 1 is 100 pixels above the centre
    EXPECT_EQ(At(frame, 960, 420), BACKGROUND);
    EXPECT_TRUE(Block(frame, 450, 530, 460, 540, RED));
    EXPECT_TRUE(Block(frame, 460, 540, 470, 550, WHITE));
}

TEST_F(RenderFrameTest, LaterOrderDrawsOnTop) {
    auto* under = AddSprite("Under", Checker());
    auto* over = AddSprite("Over", MakeSprite("test_black", 2, 2, {BLACK, BLACK, BLACK, BLACK}));
    over->sortingOrder = 1;
    EXPECT_TRUE(Block(Render(), 956, 536, 964, 544, BLACK));
    under->sortingLayerName = "Foreground";
    EXPECT_TRUE(Block(Render(), 956, 536, 960, 540, RED));
}
}  // namespace

namespace {
TEST_F(RenderFrameTest, AClipRectangleCutsWhatSlidesOutOfIt) {
    // A 12 x 1 art pixel bar under a clip 0.2 units (5 art pixels, 20 pixels) wide around the origin.
    GameObject* panel = World::CreateObject("Panel");
    panel->AddComponent<ClipRect2D>()->size = {0.2f, 1.f};
    GameObject* bar = World::CreateObject("Bar", &panel->transform());
    bar->AddComponent<SpriteRenderer>()->sprite = MakeSprite("test_long_bar", 12, 1, std::vector<uint32_t>(12, RED));
    PixelImage image = Render();
    EXPECT_TRUE(Block(image, 950, 538, 970, 542, RED));
    EXPECT_TRUE(Block(image, 936, 538, 950, 542, BACKGROUND));
    EXPECT_TRUE(Block(image, 970, 538, 984, 542, BACKGROUND));
    // Without the clip, the whole bar.
    panel->GetComponent<ClipRect2D>()->SetEnabled(false);
    image = Render();
    EXPECT_TRUE(Block(image, 936, 538, 984, 542, RED));
}
}  // namespace
