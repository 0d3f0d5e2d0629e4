// Orthographic camera conversions between world, viewport and screen.
#include <gtest/gtest.h>
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RawImage.h"
#include "engine/render/Screen.h"
#include "support/TestGame.h"

namespace {
class CameraTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Screen::SetSize(1920, 1080);
        GameObject* o = World::CreateObject("Main Camera");
        // The camera stands away from the origin, so a conversion that leaves out its position
        // gives wrong results.
        o->transform().SetPosition({1, 2, -10});
        camera = o->AddComponent<Camera>();
        // This is half the height of the view: 10.8 units over 1080 pixels make 100 pixels a unit,
        // and the width is 19.2 units.
        camera->orthographicSize = 5.4f;
    }
    void TearDown() override {
        // The screen size is static and tests change it, so it is put back for the tests that
        // follow.
        Screen::Reset();
        TestGame::TearDown();
    }
    Camera* camera = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ScreenAndViewportPointsOfTheWorld) {
    struct Case {
        Vec3 world, viewport, screen;
    };
    const Case cases[] = {
        {{1, 2, 0}, {0.5f, 0.5f, 10}, {960, 540, 10}},                      // the camera's centre
        {{1 - 9.6f, 2 - 5.4f, 0}, {0, 0, 10}, {0, 0, 10}},                  // bottom-left corner
        {{1 + 9.6f, 2 + 5.4f, 5}, {1, 1, 15}, {1920, 1080, 15}},            // top-right corner, farther away
        {{1.01f, 2, 0}, {0.5f + 0.01f / 19.2f, 0.5f, 10}, {961, 540, 10}},  // one target pixel to the right
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        // Near 1920 neighbouring floats are about 1e-4 apart, so pixels need a wider tolerance
        // than world units.
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
        // The way back needs the z of the screen point, which is the distance from the camera: 15
        // in front of z -10 gives world z 5.
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenZIsTheDistanceInFrontOfTheCamera) {
    const Vec3 w = camera->ScreenToWorldPoint({960, 540, camera->nearClipPlane});
    EXPECT_FLOAT_EQ(w.z, -10 + camera->nearClipPlane);
}

TEST_F(CameraTest, PixelRectFollowsTheTarget) {
    RenderTexture* target = RenderTexture::Create(480, 270);
    camera->targetTexture = target;
    EXPECT_EQ(camera->GetPixelRect(), (PixelRect{0, 0, 480, 270}));
    // The rectangle is kept as a share of the target and not in pixels: 240 of 480 is one half,
    // which becomes 960 of 1920 once the camera draws to the screen.
    camera->SetPixelRect({0, 0, 240, 270});
    EXPECT_EQ(camera->PixelWidth(), 240);
    EXPECT_FLOAT_EQ(camera->Aspect(), 240.f / 270.f);
    // Destroying the texture also clears the camera's reference to it, and the camera falls back
    // to the screen.
    RenderTexture::Destroy(target);
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_EQ(camera->PixelWidth(), 960);  // half of the screen now
}

TEST_F(CameraTest, ThePointerMapsThroughTheImageShowingTheTarget) {
    // A 480 x 270 target shown 4x, centred on a 2048 x 1536 screen: letterboxed.
    Screen::SetSize(2048, 1536);
    RenderTexture* target = RenderTexture::Create(512, 280);
    camera->targetTexture = target;
    // The view is 2.8 units high over 280 pixels, again 100 pixels a unit. Half of the 512 pixel
    // width is therefore 2.56 units.
    camera->orthographicSize = 1.4f;
    GameObject* canvas = World::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* image = World::CreateObject("Image", &canvas->transform())->AddComponent<RawImage>();
    image->texture = target;
    // Four times 512 x 280. The width fills the screen, and the height leaves (1536 - 1120) / 2 =
    // 208 pixels above and below.
    image->size = {2048, 1120};
    // The image's bottom-left corner is 208 screen pixels up.
    ExpectNear(camera->ScreenToWorldPoint({0, 208, 10}), {1 - 2.56f, 2 - 1.4f, 0});
    ExpectNear(camera->ScreenToWorldPoint({1024, 768, 10}), {1, 2, 0});
    ExpectNear(camera->WorldToScreenPoint({1 + 2.56f, 2 + 1.4f, 0}), {2048, 208 + 1120, 10}, 1e-2f);
    // Viewport conversions ignore the screen.
    ExpectNear(camera->WorldToViewportPoint({1, 2, 0}), {0.5f, 0.5f, 10});
    RenderTexture::Destroy(target);
}

TEST_F(CameraTest, MainIsTheLowestDepthCandidate) {
    auto* other = World::CreateObject("Other")->AddComponent<Camera>();
    other->depth = -1;
    EXPECT_EQ(Camera::Main(), other);
    // Each step takes the present winner out, here by its flag and next by disabling the
    // component, and the choice passes to the camera that remains.
    other->mainCamera = false;
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    // With no candidate left the result is null, so callers have to allow for it.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TargetCamerasDrawBeforeScreenCameras) {
    auto* screenLow = World::CreateObject("ScreenLow")->AddComponent<Camera>();
    screenLow->depth = -5;
    auto* targeted = World::CreateObject("Targeted")->AddComponent<Camera>();
    // By depth alone this camera would come last. It goes first because its picture has to be
    // finished before a screen camera can show it; depth orders the cameras within each group.
    targeted->depth = 3;
    RenderTexture* target = RenderTexture::Create(8, 8);
    targeted->targetTexture = target;
    std::vector<Camera*> order;
    Camera::AllInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Camera*>{targeted, screenLow, camera}));
    RenderTexture::Destroy(target);
}
}  // namespace
