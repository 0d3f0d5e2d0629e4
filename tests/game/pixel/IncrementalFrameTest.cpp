// A window's picture drawn only where the frame changed is, every frame, the
// picture a whole redraw makes: in every scene, while things move, and under
// the pause menu.
#include <gtest/gtest.h>
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "game/scenes/SceneTestGame.h"
#include "game/shell/GamePause.h"

namespace {
class IncrementalFrameTest : public SceneTestGame {
protected:
    void TearDown() override {
        Screen::Reset();
        SceneTestGame::TearDown();
        GamePause::Reset();
    }
    void Key(::Key key) {
        script.Key(Time::InputTime(), key, true);
        script.Key(Time::InputTime(), key, false);
    }

    // Runs `frames` frames drawing only the changes, and every `every`th
    // frame checks the picture against a whole redraw. Returns how many of
    // the frames drew nothing at all.
    int Check(const char* what, int frames, int every) {
        int unchanged = 0;
        for (int i = 1; i <= frames; ++i) {
            Frame();
            const std::vector<BlitRect>& drawn = incremental.DrawChanges(*device, nullptr, W, H);
            unchanged += drawn.empty();
            if (i % every != 0) continue;
            std::vector<uint32_t> changes, whole;
            device->SetTarget(nullptr);
            EXPECT_TRUE(device->ReadPixels(0, W, H, changes));
            reference.DrawFrame(*device, nullptr, W, H);
            device->SetTarget(nullptr);
            EXPECT_TRUE(device->ReadPixels(0, W, H, whole));
            size_t differ = 0;
            for (size_t p = 0; p < whole.size(); ++p) differ += whole[p] != changes[p];
            EXPECT_EQ(differ, 0u) << what << ", frame " << i;
        }
        return unchanged;
    }

    static constexpr int W = 960, H = 540;
    std::unique_ptr<RenderDevice> device;
    RenderPipeline incremental, reference;

    void SetUp() override {
        SceneTestGame::SetUp();
        Screen::SetSize(W, H);
        device = RenderDevice::Offscreen(W, H);
        ASSERT_TRUE(device);
    }
};

TEST_F(IncrementalFrameTest, EveryScreenMatchesAWholeRedraw) {
    for (const char* scene : {"Title", "Intro", "Story_1"}) {
        LoadScene(scene);
        Check(scene, 48, 6);
    }
}

TEST_F(IncrementalFrameTest, TheCourtroomMatchesWhileJurorsArriveAndTheStillMenuDrawsNothing) {
    LoadScene("Main");
    Check("courtroom", 720, 12);  // the intro, then the shop with jurors arriving
    Key(Key::Escape);
    Check("opening menu", 30, 5);
    // The menu has settled over a scene that stands still: nothing to draw.
    EXPECT_GE(Check("menu", 30, 10), 25);
}
}  // namespace
