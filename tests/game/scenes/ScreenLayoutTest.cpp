// The screens around the courtroom at every view the game picks, from the
// lowest (426 x 240 art pixels) to the widest (688 x 288) and the tallest
// (532 x 300): a story's heading, the picture it is about, its text box and
// "next" arrow are whole on screen and clear of each other over a background
// that covers the view; the intro's picture covers the view from its first
// frame to its last, with its last caption on screen; the start screen's and
// the title's words and buttons, and the pause menu, are whole on screen.
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/StoryLayout.h"
#include "game/scenes/SceneTestGame.h"
#include "support/WorldRect.h"

namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize WINDOWS[] = {{1280, 720},  {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440},
                                  {2560, 1600}, {1920, 1200}, {2560, 1080}, {3440, 1440}};

std::string SizeName(const WindowSize& w) { return std::to_string(w.width) + "x" + std::to_string(w.height); }

class ScreenLayoutTest : public SceneTestGame {
protected:
    void TearDown() override {
        Screen::Reset();
        SceneTestGame::TearDown();
    }
    static WorldRect Bounds(const Component* c) { return WorldRect::Of(c ? &c->gameObject() : nullptr); }
    // The object at a path of names from a root object ("Title/Text").
    static GameObject* AtPath(std::string_view path) {
        const size_t slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        for (GameObject* object : World::Objects()) {
            if (object->transform().Parent() || object->Name() != root) continue;
            Transform* t = &object->transform();
            for (size_t at = slash; t && at != std::string_view::npos;) {
                const size_t next = path.find('/', at + 1);
                t = t->Find(path.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
                at = next;
            }
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }
    // Shows the scene in a window of that size; the view it got.
    static WorldRect Open(const std::string& scene, const WindowSize& window) {
        Screen::SetSize(window.width, window.height);
        LoadScene(scene);
        Frames(2);  // the pixel scheme sizes the view, then the scene lays itself out
        Vec2 min, max;
        Camera::Main()->ViewBounds(min, max);
        return {min, max};
    }
};

TEST_F(ScreenLayoutTest, StoryHeadingPictureAndTextBoxAreWholeAndApart) {
    for (const WindowSize& window : WINDOWS) {
        for (int story = 1; story <= 5; ++story) {
            const std::string scene = "Story_" + std::to_string(story);
            SCOPED_TRACE(scene + " at " + SizeName(window));
            const WorldRect view = Open(scene, window);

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

TEST_F(ScreenLayoutTest, TheIntroPictureCoversTheViewFromFirstFrameToLast) {
    for (const WindowSize& window : WINDOWS) {
        SCOPED_TRACE("Intro at " + SizeName(window));
        const WorldRect view = Open("Intro", window);
        IntroScene* intro = World::FindObjectOfType<IntroScene>();
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(view.Inside(Bounds(intro))) << "first frame " << Bounds(intro) << " view " << view;
        Vec3 last = intro->transform().Position();
        last.y = intro->endSceneY;
        intro->transform().SetPosition(last);
        EXPECT_TRUE(view.Inside(Bounds(intro))) << "last frame " << Bounds(intro) << " view " << view;
        Transform* caption = intro->transform().Find("Caption3");
        if (caption) caption = caption->Find("Plate");
        ASSERT_NE(caption, nullptr);
        const WorldRect plate = WorldRect::Of(&caption->gameObject());
        EXPECT_TRUE(plate.Inside(view)) << "last caption " << plate << " view " << view;
    }
}

TEST_F(ScreenLayoutTest, StartAndTitleWordsButtonsAndThePauseMenuAreWhole) {
    struct Screen {
        const char* scene;
        std::vector<const char*> parts;
    };
    const Screen screens[] = {
        {"Start", {"Studio", "Studio/Name", "StartButton", "StartButton/Label", "PauseMenu/Corner", "PauseMenu/Panel/Frame"}},
        {"Title", {"Title/Logo", "Tagline/Text", "Hint/Label/Text", "PauseMenu/Corner", "PauseMenu/Panel/Frame"}},
    };
    for (const WindowSize& window : WINDOWS) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.scene) + " at " + SizeName(window));
            const WorldRect view = Open(screen.scene, window);
            for (const char* part : screen.parts) {
                GameObject* object = AtPath(part);
                ASSERT_NE(object, nullptr) << part;
                const WorldRect rect = WorldRect::Of(object);
                EXPECT_TRUE(rect.Inside(view)) << part << " " << rect << " view " << view;
            }
        }
    }
}

}  // namespace
