// The choice of reference height and scale factor, and the targets it makes.
#include <gtest/gtest.h>
#include "engine/render/Screen.h"
#include "game/pixel/ReferenceResolutionSetter.h"
#include "support/TestGame.h"

namespace {
// A screen size and what has to come out of it: the height of the target, the whole factor it is
// shown at, and its even width.
struct Resolution {
    int screenWidth, screenHeight;
    int referenceHeight, scaleFactor, targetWidth;
};

// Serves both the parameterized test and the plain TEST_F ones; only the former may call GetParam.
// The two setters share one object, while the camera has its own, so a test can destroy either
// side alone.
class ReferenceResolutionTest : public TestGame, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override {
        TestGame::SetUp();
        GameObject* root = World::CreateObject("Pixel");
        cameraObject = World::CreateObject("Camera");
        camera = cameraObject->AddComponent<Camera>();
        image = World::CreateObject("Image")->AddComponent<RawImage>();
        textureSetter = root->AddComponent<RenderTextureSetter>();
        textureSetter->pixelSceneCameras = {camera};
        textureSetter->renderImages = {image};
        setter = root->AddComponent<ReferenceResolutionSetter>();
        setter->renderTextureSetter = textureSetter;
    }
    void TearDown() override {
        Screen::Reset();
        TestGame::TearDown();
    }
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    RawImage* image = nullptr;
    RenderTextureSetter* textureSetter = nullptr;
    ReferenceResolutionSetter* setter = nullptr;
};

TEST_P(ReferenceResolutionTest, ChoosesHeightFactorAndTargetWidth) {
    const Resolution r = GetParam();
    Screen::SetSize(r.screenWidth, r.screenHeight);
    // Asks for the choice without applying it; height first, then factor.
    EXPECT_EQ(setter->GetReferenceHeightAndScaleFactor(), (std::array<int, 2>{r.referenceHeight, r.scaleFactor}));
    if (r.referenceHeight > r.screenHeight) return;  // shown smaller instead: see the test below
    setter->AssignCameraReferenceHeight();
    EXPECT_EQ(setter->ReferenceHeight(), r.referenceHeight);
    EXPECT_EQ(setter->ScaleFactor(), r.scaleFactor);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->Width(), r.targetWidth);
    EXPECT_EQ(camera->targetTexture->Height(), r.referenceHeight);
    // The image covers whole blocks only: 480 x 270 at factor 4 is 1920 x 1080.
    EXPECT_EQ(image->size, Vec2(float(r.targetWidth * r.scaleFactor), float(r.referenceHeight * r.scaleFactor)));
    // The camera must count in target pixels, not in those of the screen.
    EXPECT_EQ(camera->PixelWidth(), r.targetWidth);
    EXPECT_EQ(camera->PixelHeight(), r.referenceHeight);
    // Half the target height at 100 pixels per unit: 270 / 2 / 100 = 1.35.
    EXPECT_FLOAT_EQ(camera->orthographicSize, float(r.referenceHeight / 2) / 100.f);
}

// The width is the screen width divided by the factor, then made even: 2560 / 6 = 426 and 1924 / 4
// = 481, which becomes 480. For 320 x 200 only the height and factor are checked, because 240 is
// more than the 200 rows there are and the test returns early.
INSTANTIATE_TEST_SUITE_P(Screens, ReferenceResolutionTest,
                         ::testing::Values(Resolution{1920, 1080, 270, 4, 480},  //
                                           Resolution{2560, 1440, 240, 6, 426},  //
                                           Resolution{2400, 1080, 270, 4, 600},  //
                                           Resolution{2048, 1536, 280, 4,
                                                      512},  // narrower than 1.75: picture shorter than the screen
                                           Resolution{320, 200, 240, 1, 320},  // below the band: larger than the screen
                                           Resolution{1924, 1080, 270, 4, 480}));  // 481 made even

TEST_F(ReferenceResolutionTest, APictureTallerThanTheScreenIsShownSmallerNotCut) {
    struct Case {
        float multiplier;
        // The divisor says how many target pixels share one screen pixel along each axis.
        int screenWidth, screenHeight, divisor, referenceHeight, targetWidth;
    };
    for (const Case& c :
         {Case{1, 320, 200, 2, 280, 640}, Case{4, 1280, 720, 2, 1120, 2560}, Case{4, 800, 450, 4, 1120, 3200}}) {
        // At 800 x 450 the target is 3200 x 1120 and is shown at a quarter, 800 x 280, which fits
        // into the 450 rows. At 320 x 200 it is 640 x 280, shown at half as 320 x 140.
        setter->referenceHeightMultiplier = c.multiplier;
        Screen::SetSize(c.screenWidth, c.screenHeight);
        setter->AssignCameraReferenceHeight();
        EXPECT_EQ(setter->ScreenDivisor(), c.divisor) << c.screenHeight;
        EXPECT_EQ(setter->ReferenceHeight(), c.referenceHeight) << c.screenHeight;
        ASSERT_TRUE(camera->targetTexture);
        EXPECT_EQ(camera->targetTexture->Width(), c.targetWidth) << c.screenHeight;
        EXPECT_EQ(image->size, Vec2(float(c.targetWidth / c.divisor), float(c.referenceHeight / c.divisor)));
        EXPECT_LE(image->size.y, float(c.screenHeight));
    }
    // The multiplier is still 4 from the last case, yet a large enough screen brings the divisor
    // back to 1, so nothing is carried over from the small screens.
    Screen::SetSize(1920, 1080);
    setter->AssignCameraReferenceHeight();
    EXPECT_EQ(setter->ScreenDivisor(), 1);
    EXPECT_EQ(image->size, Vec2(1920, 1080));
}

TEST_F(ReferenceResolutionTest, OurScenesFillEveryCommonScreenWithWholeArtPixels) {
    // As the scenes set it: heights of 240-300 art pixels at 25 per world
    // unit, 16:10 screens counted at full height.
    setter->referenceHeightMax = 300;
    setter->minAspectRatio = 1.6f;
    textureSetter->pixelsPerUnit = 25;
    struct Case {
        int width, height, factor, artHeight, artWidth;
    };
    // Both sizes are cut to whole, even art pixels: 1366 / 3 = 455 becomes 454, and 800 / 3 = 266
    // leaves 2 of the 800 rows uncovered.
    const Case cases[] = {
        {1280, 720, 3, 240, 426},  {1366, 768, 3, 256, 454},  {1600, 900, 3, 300, 532},  {1920, 1080, 4, 270, 480},
        {2560, 1440, 5, 288, 512}, {3840, 2160, 8, 270, 480}, {1280, 800, 3, 266, 426},  {1920, 1200, 4, 300, 480},
        {2560, 1600, 6, 266, 426}, {2560, 1080, 4, 270, 640}, {3440, 1440, 5, 288, 688},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        setter->AssignCameraReferenceHeight();
        EXPECT_EQ(setter->ScaleFactor(), c.factor) << c.width << "x" << c.height;
        EXPECT_EQ(setter->ReferenceHeight(), c.artHeight) << c.width << "x" << c.height;
        ASSERT_TRUE(camera->targetTexture);
        EXPECT_EQ(camera->targetTexture->Width(), c.artWidth) << c.width << "x" << c.height;
        // The view is the target at 25 art pixels per unit, shown k times.
        EXPECT_FLOAT_EQ(camera->orthographicSize, float(c.artHeight / 2) / 25.f);
        EXPECT_EQ(image->size, Vec2(float(c.artWidth * c.factor), float(c.artHeight * c.factor)));
        // Rounding down may cost a few pixels at the edge but no visible border: 454 * 3 = 1362 of
        // 1366 columns is over 99 percent.
        EXPECT_GE(image->size.x, 0.97f * float(c.width)) << c.width << "x" << c.height;
        EXPECT_GE(image->size.y, 0.97f * float(c.height)) << c.width << "x" << c.height;
        // The widest case is 3440 x 1440 with 688 / 288, about 2.39, just below the limit.
        EXPECT_LE(float(c.artWidth) / float(c.artHeight), 2.4f);  // the backgrounds reach that far
    }
}

TEST_F(ReferenceResolutionTest, SameSizeMakesTargetsOnceAndReappliesCameraSize) {
    Screen::SetSize(1920, 1080);
    Frame();
    // The handle, not the address: a freed texture's memory may hold the next one.
    Ref<RenderTexture> first = camera->targetTexture;
    ASSERT_TRUE(first);
    const size_t live = RenderTexture::LiveCount();
    // Upsets the camera on purpose. With the screen unchanged, the next frame has to put size and
    // pixel rect right again without making a new target.
    camera->orthographicSize = 1;
    camera->SetPixelRect({0, 0, 10, 10});
    Frame();
    EXPECT_TRUE(camera->targetTexture == first);
    EXPECT_EQ(RenderTexture::LiveCount(), live);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.35f);
    EXPECT_EQ(camera->PixelWidth(), 480);
    ASSERT_EQ(textureSetter->RenderTextures().size(), 1u);

    // A new size replaces the target; the old one is destroyed but stays listed.
    Screen::SetSize(2560, 1440);
    Frame();
    EXPECT_FALSE(camera->targetTexture == first);
    EXPECT_FALSE(first);
    // One target made and one destroyed leave the count as it was.
    EXPECT_EQ(RenderTexture::LiveCount(), live);
    ASSERT_EQ(textureSetter->RenderTextures().size(), 2u);
    // Destroyed targets keep their place in the list as empty handles, so code that walks it has
    // to test each entry.
    EXPECT_FALSE(textureSetter->RenderTextures()[0]);
    EXPECT_TRUE(textureSetter->RenderTextures()[1]);
}

TEST_F(ReferenceResolutionTest, KeepsWorkingWhilePaused) {
    ManagedBehaviour::PauseAll().Add(setter);
    Screen::SetSize(2560, 1440);
    Frame();
    // The pause set is shared, so the setter is taken out again before the fixture is torn down.
    ManagedBehaviour::PauseAll().Remove(setter);
    EXPECT_EQ(setter->ScaleFactor(), 6);
}

TEST_F(ReferenceResolutionTest, MissingPiecesAreSkipped) {
    setter->renderTextureSetter = nullptr;
    Screen::SetSize(1920, 1080);
    setter->AssignCameraReferenceHeight();
    // Height and factor are worked out even when there is nothing to apply them to.
    EXPECT_EQ(setter->ScaleFactor(), 4);
    setter->renderTextureSetter = textureSetter;
    textureSetter->renderImages.clear();  // fewer images than cameras
    World::Destroy(cameraObject);
    // The list now starts with a destroyed camera, followed by a live one with no image to match.
    // The live one must still get its target, so neither gap may end the loop.
    textureSetter->pixelSceneCameras.push_back(World::CreateObject("Other")->AddComponent<Camera>());
    setter->AssignCameraReferenceHeight();
    EXPECT_TRUE(textureSetter->pixelSceneCameras[1]->targetTexture);
    // A window squeezed to one pixel still gives a usable target.
    Screen::SetSize(1, 1);
    setter->AssignCameraReferenceHeight();
    EXPECT_EQ(setter->ReferenceHeight(), 240);
    // MakeEven(1) is 0, and a target needs some width, so the result has to be held to at least 1.
    EXPECT_GE(textureSetter->pixelSceneCameras[1]->targetTexture->Width(), 1);
}

TEST_F(ReferenceResolutionTest, TargetsDieWithTheSetter) {
    Screen::SetSize(1920, 1080);
    setter->AssignCameraReferenceHeight();
    const size_t live = RenderTexture::LiveCount();
    World::Destroy(&textureSetter->gameObject());
    // Exactly the one target goes. The camera that drew into it is on another object and lives on.
    EXPECT_EQ(RenderTexture::LiveCount(), live - 1);
}

TEST(ReferenceResolutionMath, MakeEvenClearsTheLowestBit) {
    // Clearing the bit rounds down, also below zero: -3 becomes -4, where dividing by 2 and
    // multiplying again would give -2.
    const std::pair<int, int> cases[] = {{481, 480}, {480, 480}, {1, 0}, {0, 0}, {-3, -4}, {-4, -4}};
    for (auto [in, out] : cases) EXPECT_EQ(ReferenceResolutionSetter::MakeEven(in), out) << in;
}

TEST_F(ReferenceResolutionTest, YExtentsSpanTheReferenceHeight) {
    setter->transform().SetPosition({0, 1, 0});
    Screen::SetSize(1920, 1080);
    setter->AssignCameraReferenceHeight();
    // Measured from the setter's own position: 1 plus or minus half of 270 pixels at 100 per unit,
    // so 2.35 and -0.35.
    EXPECT_FLOAT_EQ(setter->GetYExtentTop(), 1 + 1.35f);
    EXPECT_FLOAT_EQ(setter->GetYExtentBottom(), 1 - 1.35f);
    EXPECT_EQ(setter->ReferenceWidth(), 480);
}
}  // namespace
