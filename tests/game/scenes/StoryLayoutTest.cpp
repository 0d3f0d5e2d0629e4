// The story screens at every view the game picks, from the lowest (426 x 240
// art pixels) to the widest (688 x 288) and the tallest (532 x 300): the
// heading, the picture the story is about, the text box and its "next"
// arrow are whole on screen and clear of each other, and the background
// still covers the view.
#include <gtest/gtest.h>
#include <string>
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "game/scenes/StoryLayout.h"
#include "game/scenes/SceneTestGame.h"
#include "support/WorldRect.h"

namespace {

class StoryLayoutTest : public SceneTestGame {
protected:
    void TearDown() override {
        Screen::Reset();
        SceneTestGame::TearDown();
    }
    static WorldRect Bounds(const Component* c) { return WorldRect::Of(c ? &c->gameObject() : nullptr); }
};

TEST_F(StoryLayoutTest, HeadingPictureAndTextBoxAreWholeAndApartInEveryView) {
    struct WindowSize {
        int width, height;
    };
    const WindowSize screens[] = {{1280, 720},  {1366, 768},  {1600, 900},  {1920, 1080},
                               {2560, 1440}, {2560, 1600}, {1920, 1200}, {2560, 1080}, {3440, 1440}};
    for (const WindowSize& screen : screens) {
        for (int story = 1; story <= 5; ++story) {
            const std::string scene = "Story_" + std::to_string(story);
            SCOPED_TRACE(scene + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            Screen::SetSize(screen.width, screen.height);
            LoadScene(scene);
            Frames(2);  // the pixel scheme sizes the view, then the story lays itself out
            Vec2 min, max;
            Camera::Main()->ViewBounds(min, max);
            const WorldRect view{min, max};

            const StoryLayout* layout = World::FindObjectOfType<StoryLayout>();
            ASSERT_NE(layout, nullptr);
            WorldRect focus;
            layout->FocusBounds(focus.min, focus.max);
            const WorldRect heading = Bounds(layout->heading.Get()), box = Bounds(layout->textBoxFrame.Get());
            Transform* arrow = layout->textBox ? layout->textBox->transform().Find("Next") : nullptr;
            ASSERT_NE(arrow, nullptr);
            const WorldRect next = WorldRect::Of(&arrow->gameObject());

            EXPECT_TRUE(heading.Inside(view)) << "heading " << heading << " view " << view;
            EXPECT_TRUE(focus.Inside(view)) << "picture " << focus << " view " << view;
            EXPECT_TRUE(box.Inside(view)) << "text box " << box << " view " << view;
            EXPECT_TRUE(next.Inside(box)) << "next arrow " << next << " box " << box;
            EXPECT_FALSE(heading.Overlaps(focus)) << "heading " << heading << " picture " << focus;
            EXPECT_FALSE(box.Overlaps(focus)) << "text box " << box << " picture " << focus;
            EXPECT_FALSE(box.Overlaps(heading)) << "text box " << box << " heading " << heading;
            const WorldRect background = Bounds(layout->background.Get());
            EXPECT_TRUE(view.Inside(background)) << "background " << background << " view " << view;
        }
    }
}

}  // namespace
