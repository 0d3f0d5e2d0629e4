// Playing with the keys alone: where the focus goes, what a press does, and
// a juror carried seat by seat and onto the sell area.
#include <algorithm>
#include "engine/storage/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/World.h"
#include "game/autoplay/ShopView.h"
#include "game/collection/JurorCollection.h"
#include "game/flow/GameFlowManager.h"
#include "game/focus/KeyboardFocus.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/jury/BenchArea.h"
#include "game/jury/JurorInteractable.h"
#include "game/save/Profile.h"
#include "game/scenes/SceneTestGame.h"
#include "game/shell/GamePause.h"
#include "game/shell/MenuSlider.h"
#include "game/shell/PauseMenu.h"

namespace {
using Direction = KeyboardFocus::Direction;

// A unit square centred on the point, so the numbers in the tests are the centres the focus moves
// between.
Rect At(float x, float y) { return Rect::FromCenterSize({x, y}, {1, 1}); }

// Step returns an index into the areas, and the index it was given when nothing lies ahead. The
// starts are chosen so that distance, direction and edges all matter: from 4 at (3, -3), Left goes
// to 2 at (2, 0), one to the left, and not to 1 at (0, 0), three to the left.
TEST(KeyboardFocusStep, GoesToTheNearestAheadAndStaysAtAnEdge) {
    // A row of three with one above the middle and one far below right.
    const std::vector<Rect> areas = {At(-2, 0), At(0, 0), At(2, 0), At(0, 2), At(3, -3)};
    struct Case {
        int from;
        Direction direction;
        int to;
    };
    const Case cases[] = {
        {1, Direction::Left, 0},  {1, Direction::Right, 2}, {1, Direction::Up, 3},   {0, Direction::Left, 0},
        {3, Direction::Up, 3},    {3, Direction::Down, 1},  {2, Direction::Down, 4}, {4, Direction::Up, 2},
        {0, Direction::Right, 1}, {4, Direction::Left, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardFocus::Step(areas, c.from, c.direction), c.to)
            << "from " << c.from << " direction " << int(c.direction);
    // With -1 for no focus the answer is simply the first area, although area 3 stands highest. An
    // empty list has no index to give, so it answers -1.
    EXPECT_EQ(KeyboardFocus::Step(areas, -1, Direction::Left), 0) << "nothing focused yet";
    EXPECT_EQ(KeyboardFocus::Step({}, 0, Direction::Left), -1);
}

TEST(KeyboardFocusStep, ReadingOrderIsRowsTopToBottomEachLeftToRight) {
    // Row members a little apart in height still share the row.
    const std::vector<Rect> areas = {At(2, 0), At(-1, 3), At(-2, 0.1f), At(0, -2), At(1, 3.2f)};
    // Heights 3 and 3.2 form one row, and so do 0 and 0.1. Sorting by height alone would put 4
    // before 1 and give 4, 1, 2, 0, 3.
    EXPECT_EQ(KeyboardFocus::ReadingOrder(areas), (std::vector<int>{1, 4, 2, 0, 3}));
}

// Plays real scenes through scripted key presses and reads the result back as object names and
// juror ids, so the tests compare plain lists instead of positions.
class KeyboardFocusTest : public SceneTestGame {
protected:
    // The focus, the drag, the bench override, the defendant index and the pause are static state
    // that outlives a scene. Left alone, they would leak into the next test.
    void TearDown() override {
        KeyboardFocus::Reset();
        DraggableInteractable::ResetStatics();
        GameFlowManager::defendantIndex = 0;
        GameFlowManager::benchOverride.clear();
        GamePause::Reset();
        SceneTestGame::TearDown();
    }
    void Tap(::Key key) {
        // The events are stamped with input time, which keeps running while the pause menu is
        // open. Stamped with game time, a press in the menu would not move on with the clock.
        script.Key(Time::InputTime(), key, true);
        script.Key(Time::InputTime(), key, false);
        Frames(6);  // game time stands still while the menu is open
    }
    // The focused object's name.
    static std::string FocusedName() {
        Component* c = KeyboardFocus::Focused();
        return c ? std::string(c->gameObject().Name()) : "";
    }
    static std::vector<std::string> TabOrder() {
        std::vector<std::string> names;
        std::vector<Rect> areas;
        const auto targets = KeyboardFocus::Targets();
        for (const FocusTarget& t : targets) areas.push_back(t.area);
        // ReadingOrder returns indices into areas, which was filled in the order of targets. The
        // two lists must stay parallel for an index to lead back to its owner.
        for (int i : KeyboardFocus::ReadingOrder(areas))
            names.emplace_back(targets[size_t(i)].owner->gameObject().Name());
        return names;
    }
    // The courtroom's shop, open and still, with this bench.
    void OpenShop(std::vector<std::string> bench) {
        // The defendant and the bench are set before the scene loads, so that it starts with them.
        GameFlowManager::defendantIndex = 1;
        GameFlowManager::benchOverride = std::move(bench);
        LoadScene("Main");
        // Sixty seconds of game time bound the wait, so a shop that never appears fails the
        // assertion below and does not hang the run.
        const double end = Time::GameTime() + 60;
        while (!(ShopView::Look() && ShopView::Look()->endPhase) && Time::GameTime() < end) Frame();
        ASSERT_TRUE(ShopView::Look());
    }
    static std::vector<std::string> Bench() {
        std::vector<std::string> ids;
        for (const auto& juror : BenchArea::instance->Jurors()) ids.push_back(juror->Data().id);
        return ids;
    }
    // Tabs until the focus is on the bench juror at `seat`.
    void FocusSeat(int seat) {
        // The juror is looked up once, before any key, so the loop compares against a fixed
        // component. Twenty presses are the limit, and the assertion catches a seat that the focus
        // never reaches.
        Component* wanted = BenchArea::instance->Jurors()[size_t(seat)].Get();
        for (int i = 0; i < 20 && KeyboardFocus::Focused() != wanted; ++i) Tab(Key::Tab);
        ASSERT_EQ(KeyboardFocus::Focused(), wanted);
    }
    void Tab(::Key key) { Tap(key); }
};

TEST_F(KeyboardFocusTest, TheFocusOrderOfEachScreen) {
    LoadScene("Start");
    Advance(0.5);
    // (A desktop run hides the publisher's links; this one keeps them.)
    EXPECT_EQ(TabOrder(), (std::vector<std::string>{"StartButton", "MoreGame", "Policy", "Zhuxiao"}));
    EXPECT_FALSE(KeyboardFocus::Shown());
    // Right would move the focus if it were already shown. Here the press is spent on showing it,
    // so StartButton, the first in the order, keeps it.
    Tap(Key::Right);
    EXPECT_TRUE(KeyboardFocus::Shown()) << "the first key shows the focus";
    EXPECT_EQ(FocusedName(), "StartButton") << "and only that";

    OpenShop({"farmer", "nun"});
    // The offers left to right, then the shop's buttons, then the bench.
    const std::vector<std::string> shop = TabOrder();
    // Five is the two jurors, Reroll, EndPhase and at least one offer. The exact number of offers
    // is left open.
    ASSERT_GE(shop.size(), 5u);
    EXPECT_NE(std::find(shop.begin(), shop.end(), "Reroll"), shop.end());
    EXPECT_NE(std::find(shop.begin(), shop.end(), "EndPhase"), shop.end());
    // A find result of 0 means that the name begins with "Juror"; a name with the word further on
    // is not counted.
    const auto jurors = std::count_if(shop.begin(), shop.end(), [](const std::string& n) { return n.find("Juror") == 0; });
    EXPECT_EQ(jurors, 2) << "both bench jurors can be picked up";

    Tap(Key::Escape);
    ASSERT_TRUE(PauseMenu::instance->IsOpen());
    // While the menu is open its own controls are the only targets, and the shop behind it drops
    // out of the order. The focus starts on Resume, although four controls come before it.
    EXPECT_EQ(TabOrder(),
              (std::vector<std::string>{"Bar", "Bar", "Box", "Button", "Resume", "Collection", "Title", "Quit"}));
    EXPECT_EQ(FocusedName(), "Resume") << "the menu opens on 继续游戏";
}

// The title's and the collection's wooden buttons take the focus, and Return presses them.
TEST_F(KeyboardFocusTest, TheTitleAndTheCollectionButtonsAreReachedByKeys) {
    Profile::Load(std::nullopt);
    LoadScene("Title");
    Advance(0.5);
    EXPECT_EQ(TabOrder(), (std::vector<std::string>{"Daily", "Collection"}));

    LoadScene("Collection");
    Advance(0.5);
    EXPECT_EQ(TabOrder(), (std::vector<std::string>{"Previous", "Tab", "Next", "Back"}));
    JurorCollection* collection = World::FindObjectOfType<JurorCollection>();
    ASSERT_NE(collection, nullptr);
    // This first key only brings the focus into view. The tabbing below then looks for the button
    // by name, with eight presses as the limit.
    Tap(Key::Right);
    for (int i = 0; i < 8 && FocusedName() != "Next"; ++i) Tab(Key::Tab);
    ASSERT_EQ(FocusedName(), "Next");
    Tap(Key::Return);
    EXPECT_EQ(collection->Page(), 1);
    // The button named Tab comes before Next in the order checked above, so tabbing forward has to
    // wrap past Back and Previous to reach it.
    for (int i = 0; i < 8 && FocusedName() != "Tab"; ++i) Tab(Key::Tab);
    Tap(Key::Return);
    EXPECT_TRUE(collection->ShowsStatistics());
}

TEST_F(KeyboardFocusTest, ReturnPressesTheFocusedButtonAndTheMenuStepsItsBars) {
    LoadScene("Start");
    Advance(0.5);
    // The first key shows the focus on the start button and the second one presses it.
    Tap(Key::Tab);
    Tap(Key::Return);
    Advance(1);
    EXPECT_NE(SceneManager::CurrentName(), "Start") << "the start button was pressed";

    LoadScene("Title");
    Advance(0.5);
    Tap(Key::Escape);
    EXPECT_EQ(FocusedName(), "Resume");
    Component* music = PauseMenu::instance->musicSlider.Get();
    for (int i = 0; i < 8 && KeyboardFocus::Focused() != music; ++i) Tap(Key::Up);
    ASSERT_EQ(KeyboardFocus::Focused(), music) << "up reaches the top bar";
    // The volume is read just before the press, so the check holds for whatever setting the test
    // starts with.
    const int before = Settings::Current().musicVolume;
    // On a bar, left and right change the value by one step and do not move the focus; up and down
    // still leave the bar.
    Tap(Key::Left);
    EXPECT_EQ(Settings::Current().musicVolume, before - 1) << "left on a bar lowers it";
    EXPECT_EQ(KeyboardFocus::Focused(), music) << "and the focus stays on it";
    for (int i = 0; i < 8 && FocusedName() != "Resume"; ++i) Tap(Key::Down);
    EXPECT_EQ(FocusedName(), "Resume");
    Tap(Key::Return);
    Frames(6);
    EXPECT_FALSE(PauseMenu::instance->IsOpen()) << "继续游戏 pressed by key";
}

TEST_F(KeyboardFocusTest, APickedUpJurorMovesSeatBySeatAndOntoTheSellArea) {
    OpenShop({"farmer", "nun", "boxer"});
    ASSERT_EQ(Bench(), (std::vector<std::string>{"farmer", "nun", "boxer"}));
    FocusSeat(0);
    Tap(Key::Return);
    EXPECT_TRUE(KeyboardFocus::Carrying()) << "a tap picks the juror up and keeps it";
    // While a juror is carried, an arrow moves the juror and not the focus. Each step trades
    // places with the neighbour: farmer, nun, boxer becomes nun, farmer, boxer.
    Tap(Key::Right);
    EXPECT_EQ(Bench(), (std::vector<std::string>{"nun", "farmer", "boxer"}));
    Tap(Key::Right);
    Tap(Key::Right);  // past the last seat: stays
    EXPECT_EQ(Bench(), (std::vector<std::string>{"nun", "boxer", "farmer"}));
    // One step back from the last seat puts the farmer in the middle, and the second Return lets
    // go there.
    Tap(Key::Left);
    Tap(Key::Return);
    Advance(0.5);
    EXPECT_FALSE(KeyboardFocus::Carrying());
    EXPECT_EQ(Bench(), (std::vector<std::string>{"nun", "farmer", "boxer"})) << "put down where it was carried";

    // The cash is noted before the sale. Seat 2 now holds the boxer; Down carries it from the
    // bench to the sell area, and the Return pressed there sells it.
    const int cash = ShopView::Look()->cash;
    FocusSeat(2);
    Tap(Key::Return);
    Tap(Key::Down);
    Tap(Key::Return);
    Advance(0.5);
    EXPECT_EQ(Bench(), (std::vector<std::string>{"nun", "farmer"})) << "sold";
    EXPECT_GT(ShopView::Look()->cash, cash);

    FocusSeat(0);
    Tap(Key::Return);
    Tap(Key::Right);
    // Right had already put the farmer ahead of the nun. Backspace ends the carry and restores the
    // order from before the pick-up, where Return would have kept the new one.
    Tap(Key::Backspace);  // put back
    Advance(0.5);
    EXPECT_EQ(Bench(), (std::vector<std::string>{"nun", "farmer"}));
}

TEST_F(KeyboardFocusTest, MovingTheMouseHidesTheFocusAndGivesThePointerBack) {
    OpenShop({"farmer", "nun"});
    FocusSeat(1);
    Tap(Key::Return);
    ASSERT_TRUE(KeyboardFocus::Carrying());
    // The mouse moves while the juror is still held by key, with no Return or Backspace first. The
    // move alone has to hide the focus, end the carry and release the drag.
    script.Move(Time::InputTime(), {5, 3});
    Advance(0.5);
    EXPECT_FALSE(KeyboardFocus::Shown());
    EXPECT_FALSE(KeyboardFocus::Carrying());
    EXPECT_EQ(DraggableInteractable::CurrentDraggable(), nullptr) << "the key's hold ended with the mouse's move";
    // The mouse button must read as up as well, or the game would go on seeing a held pointer
    // after the keys gave it up.
    EXPECT_FALSE(Input::GetMouseButton(0));
}
}  // namespace
