// The screens around the courtroom at every view the game picks, from the
// lowest (426 x 240 art pixels) to the widest (688 x 288) and the tallest
// (532 x 300): a story's heading, the picture it is about, its text box and
// "next" arrow are whole on screen and clear of each other over a background
// that covers the view; the intro's picture covers the view from its first
// frame to its last, with its last caption on screen; the start screen's and
// the title's words and buttons, and the pause menu, are whole on screen.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/Languages.h"
#include "engine/assets/StringTable.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/collection/JurorCollection.h"
#include "game/save/Profile.h"
#include "game/save/RunSaves.h"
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
        {"Title", {"Title/Logo", "Tagline/Text", "Hint/Label/Text", "TitleMenu/Collection/Edge",
                   "TitleMenu/Collection/Label/Text", "PauseMenu/Corner", "PauseMenu/Panel/Frame",
                   "PauseMenu/Panel/Collection/Label/Text", "PauseMenu/Panel/Quit/Edge"}},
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

// Every page of the collection and its statistics, in both languages: the
// heading, the buttons and their labels are whole; every card, hidden card
// and pair of numbers is on screen and clear of the buttons.
TEST_F(ScreenLayoutTest, CollectionPagesAndButtonsAreWholeAndApartInBothLanguages) {
    Profile::Load(std::nullopt);
    for (const char* id : {"trainee", "farmer", "sheriff", "skeleton"}) Profile::JurorBought(id);
    // Every line the statistics can show: each defendant, the furthest appeal, today's cases.
    Profile::DocketCaseEnded(Docket::Appeal(12), 3, false, true);
    Profile::DocketCaseEnded(Docket::Daily("2027-01-02"), 1, true, false);
    Profile::CaseEnded(3, false, 4, {"farmer"});
    const char* buttons[] = {"Buttons/Previous", "Buttons/Tab", "Buttons/Next", "Buttons/Back"};
    for (Language language : Languages::ALL) {
        Languages::Set(language);
        for (const WindowSize& window : WINDOWS) {
            SCOPED_TRACE(std::string(Languages::Code(language)) + " at " + SizeName(window));
            const WorldRect view = Open("Collection", window);
            JurorCollection* collection = World::FindObjectOfType<JurorCollection>();
            ASSERT_NE(collection, nullptr);
            std::vector<WorldRect> buttonRects;
            for (const char* button : buttons) {
                const WorldRect edge = WorldRect::Of(AtPath(std::string(button) + "/Edge"));
                const WorldRect label = WorldRect::Of(AtPath(std::string(button) + "/Label/Text"));
                EXPECT_TRUE(edge.Inside(view)) << button << " " << edge << " view " << view;
                EXPECT_TRUE(label.Inside(edge)) << button << " label " << label << " button " << edge;
                buttonRects.push_back(edge);
            }
            EXPECT_TRUE(WorldRect::Of(AtPath("Heading/Text")).Inside(view));
            for (int page = 0; page < collection->PageCount(); ++page) {
                collection->ShowPage(page);
                Frames(1);
                int entries = 0;
                for (GameObject* object : World::Objects()) {
                    // What each entry draws: the card itself, a hidden card's edge, the numbers' plate.
                    GameObject* drawn = nullptr;
                    if (object->Name() == "JurorCard") drawn = object;
                    if (object->Name() == "HiddenCard") drawn = &object->transform().Find("Edge")->gameObject();
                    if (object->Name() == "CollectionCounts") drawn = &object->transform().Find("Plate")->gameObject();
                    if (!drawn) continue;
                    ++entries;
                    const WorldRect rect = WorldRect::Of(drawn);
                    EXPECT_TRUE(rect.Inside(view)) << object->Name() << " page " << page << " " << rect;
                    for (const WorldRect& button : buttonRects)
                        EXPECT_FALSE(rect.Overlaps(button)) << object->Name() << " page " << page << " " << rect;
                }
                EXPECT_GT(entries, 0) << "page " << page;
            }
            collection->ShowStatistics(true);
            Frames(1);
            const WorldRect panel = WorldRect::Of(AtPath("Statistics/Edge"));
            EXPECT_TRUE(panel.Inside(view)) << "statistics " << panel << " view " << view;
            EXPECT_TRUE(WorldRect::Of(AtPath("Statistics/Text")).Inside(panel));
        }
    }
    Languages::Set(Languages::DEFAULT);
    Profile::Load(std::nullopt);
}

// The title with every choice shown (a saved run, the appeal open), in
// both languages: the four buttons are whole, apart and hold their labels,
// and the notice line, with each text it shows, is whole and clear of them.
TEST_F(ScreenLayoutTest, TheTitlesButtonsAndNoticeAreWholeAndApartInBothLanguages) {
    static const TextKey NOTICES[] = {TextKey{"title.overwrite"}, TextKey{"title.dailyWon"}, TextKey{"title.dailyLost"}};
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("jurybox_title_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const RunLimits limits = RunSaves::Limits();
    RunSaves::Configure(dir.string(), limits);
    RunState saved;
    saved.random = {1, 2, 3, 4};
    ASSERT_TRUE(RunSaves::Write(saved));
    Profile::Load(std::nullopt);
    Profile::DocketCaseEnded({}, 3, true, true);
    const char* buttons[] = {"TitleMenu/Continue", "TitleMenu/Appeal", "TitleMenu/Daily", "TitleMenu/Collection"};
    for (Language language : Languages::ALL) {
        Languages::Set(language);
        for (const WindowSize& window : WINDOWS) {
            SCOPED_TRACE(std::string(Languages::Code(language)) + " at " + SizeName(window));
            const WorldRect view = Open("Title", window);
            std::vector<WorldRect> edges;
            for (const char* button : buttons) {
                const WorldRect edge = WorldRect::Of(AtPath(std::string(button) + "/Edge"));
                const WorldRect label = WorldRect::Of(AtPath(std::string(button) + "/Label/Text"));
                EXPECT_TRUE(edge.Inside(view)) << button << " " << edge << " view " << view;
                EXPECT_TRUE(label.Inside(edge)) << button << " label " << label << " button " << edge;
                for (const WorldRect& other : edges) EXPECT_FALSE(edge.Overlaps(other)) << button;
                edges.push_back(edge);
            }
            TextRenderer* notice = AtPath("TitleMenu/Notice/Text")->GetComponent<TextRenderer>();
            for (const TextKey& text : NOTICES) {
                notice->SetText(text.Get());
                Frames(1);
                const WorldRect line = WorldRect::Of(&notice->gameObject());
                EXPECT_TRUE(line.Inside(view)) << text.Key() << " " << line << " view " << view;
                for (const WorldRect& edge : edges) EXPECT_FALSE(line.Overlaps(edge)) << text.Key();
            }
        }
    }
    Languages::Set(Languages::DEFAULT);
    Profile::Load(std::nullopt);
    RunSaves::Configure(std::nullopt, limits);
    std::filesystem::remove_all(dir);
}

}  // namespace
