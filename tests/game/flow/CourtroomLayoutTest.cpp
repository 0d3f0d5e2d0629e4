// The courtroom's layout in the smallest view (426 x 240 art pixels, a
// 1280 x 720 or 2560 x 1440 screen): what a player needs is on screen, the
// prompts cover no juror, bubble or card, and what waits off screen stays
// outside the tallest view (300 art pixels, y +-6).
#include <gtest/gtest.h>
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/text/TextRenderer.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/TrialSequencer.h"
#include "game/presentation/JurorCard.h"
#include "support/WorldRect.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
constexpr float TALLEST_VIEW_HALF_HEIGHT = 6.0f;

using Rect = WorldRect;

class CourtroomLayoutTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        Screen::SetSize(1280, 720);
        flow = OpenForPhase();
        Frame();  // the pixel scheme sizes the view for the screen
        Vec2 min, max;
        Camera::Main()->ViewBounds(min, max);
        view = {min, max};
    }
    void TearDown() override {
        Screen::Reset();
        CourtroomTest::TearDown();
    }
    static GameObject* Object(std::string_view path) {
        size_t slash = path.find('/');
        GameObject* object = World::FindObject(path.substr(0, slash));
        while (object && slash != std::string_view::npos) {
            path.remove_prefix(slash + 1);
            slash = path.find('/');
            Transform* child = object->transform().Find(path.substr(0, slash));
            object = child ? &child->gameObject() : nullptr;
        }
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    // What a renderer covers in the world (its drawn pixels' rectangle).
    static Rect Bounds(const GameObject* object) { return WorldRect::Of(object); }
    static Rect Bounds(std::string_view path) { return Bounds(Object(path)); }
    static Rect Part(const JurorInteractable& juror, std::string_view child) {
        Transform* t = juror.transform().Find(child);
        EXPECT_NE(t, nullptr) << child;
        return Bounds(t ? &t->gameObject() : nullptr);
    }

    GameFlowManager* flow = nullptr;
    Rect view;
};

TEST_F(CourtroomLayoutTest, TheSmallestViewIs426By240ArtPixels) {
    EXPECT_NEAR(view.max.y - view.min.y, 240 / 25.f, 1e-4);
    EXPECT_NEAR(view.max.x - view.min.x, 426 / 25.f, 1e-4);
}

TEST_F(CourtroomLayoutTest, AFullBenchAndItsCardsAreOnScreenAtTheShopPositionBesideTheTrapdoor) {
    for (const char* id : {"farmer", "nun", "sheep", "mime", "conductor", "witch", "priest"}) AddJuror(id);
    flow->benchParent->transform().SetPosition(flow->buyPhaseBenchPos);
    RunUntil([] { return false; }, 1.0);  // the jurors walk to their seats, the cards follow
    ASSERT_EQ(Bench().Jurors().size(), 7u);
    const Rect trapdoor = Bounds("SellArea");
    EXPECT_TRUE(trapdoor.Inside(view)) << "trapdoor " << trapdoor;
    for (auto& juror : Bench().Jurors()) {
        ASSERT_TRUE(juror && juror->Card()) << juror->Data().id;
        const Rect card = Bounds(&juror->Card()->gameObject());
        EXPECT_TRUE(card.Inside(view)) << juror->Data().id << " card " << card << " view " << view;
        EXPECT_FALSE(card.Overlaps(trapdoor)) << juror->Data().id << " card " << card << " trapdoor " << trapdoor;
        EXPECT_TRUE(Part(*juror, "Body").Inside(view)) << juror->Data().id;
    }
}

TEST_F(CourtroomLayoutTest, EveryBadgesWordFitsOnItsCardBesideTheBadgeClearOfTheCardsWords) {
    // Every after-vote action on a full bench at its shop position; the
    // smallest view at its two screens (the word is laid out in screen
    // pixels, so its size differs a little between them).
    for (const char* id : {"lawyer", "boxer", "priest", "banker", "sheriff", "cowboy", "conductor"}) AddJuror(id);
    flow->benchParent->transform().SetPosition(flow->buyPhaseBenchPos);
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{2560, 1440}}) {
        Screen::SetSize(int(screen.x), int(screen.y));
        RunUntil([] { return false; }, 1.0);
        ASSERT_EQ(Bench().Jurors().size(), 7u);
        for (auto& juror : Bench().Jurors()) {
            JurorCard& card = *juror->Card();
            const std::string what = juror->Data().id + " at " + std::to_string(int(screen.x));
            card.SetActionBadgePulsing(true);  // shows the word, as a pointer on the card does
            Frames(2);                         // drawn once, then its plate fitted to the drawn word
            const Rect cardRect = Bounds(&card.gameObject());
            const Rect plate = Bounds(card.badgeLabelPlate.Get() ? &card.badgeLabelPlate->gameObject() : nullptr);
            const Rect word = Bounds(&card.badgeLabelText->gameObject());
            EXPECT_TRUE(word.Inside(plate)) << what << " word " << word << " plate " << plate;
            EXPECT_TRUE(plate.Inside(cardRect)) << what << " plate " << plate << " card " << cardRect;
            EXPECT_TRUE(plate.Inside(view)) << what;
            // Beside the badge: the word left of it, the plate reaching its rim.
            const float badgeLeft =
                card.actionBadge->transform().Position().x - Sprites::Find("card_badge")->WorldSize().x / 2;
            EXPECT_LE(word.max.x, badgeLeft) << what;
            EXPECT_NEAR(plate.max.x, badgeLeft, 0.02f) << what;
            EXPECT_FALSE(plate.Overlaps(Bounds(&card.titleText->gameObject()))) << what << " covers the name";
            EXPECT_FALSE(plate.Overlaps(Bounds(&card.detailText->gameObject()))) << what << " covers the rules";
            card.SetActionBadgePulsing(false);
            Frame();
        }
    }
}

TEST_F(CourtroomLayoutTest, PromptsCoverNoJurorBubbleOrShopCard) {
    // The most the tutorial ever shows beside a prompt: a full bench at its
    // shop position with bubbles up, and three shop cards.
    for (const char* id : {"farmer", "nun", "sheep", "mime", "conductor", "witch", "priest"}) AddJuror(id);
    flow->benchParent->transform().SetPosition(flow->buyPhaseBenchPos);
    RunUntil([] { return false; }, 1.0);
    std::vector<std::pair<std::string, Rect>> covered;
    for (auto& juror : Bench().Jurors()) {
        for (const char* part : {"Body", "BubbleTop", "BubbleBottom"})
            covered.emplace_back(juror->Data().id + " " + part, Part(*juror, part));
    }
    const BuyPhaseSequencer& shop = *Object("ShopPhase")->GetComponent<BuyPhaseSequencer>();
    const Vec2 card = Sprites::Find("card")->WorldSize();
    for (int slot = 0; slot < 3; ++slot) {
        const Vec2 centre{shop.leftAnchor.x + shop.jurorSpacing * float(slot), shop.cardsY};
        covered.emplace_back("shop card " + std::to_string(slot), Rect{centre - card * 0.5f, centre + card * 0.5f});
    }
    for (int i = 0; i < 5; ++i) {
        const std::string prompt = "Tutorial/Prompt" + std::to_string(i);
        Object(prompt)->SetActive(true);
        const Rect box = Bounds(prompt);
        EXPECT_TRUE(box.Inside(view)) << prompt << " " << box;
        for (const auto& [what, rect] : covered) EXPECT_FALSE(box.Overlaps(rect)) << prompt << " covers " << what;
        Object(prompt)->SetActive(false);
    }
}

TEST_F(CourtroomLayoutTest, TheShopTheBoardAndTheTallyShowInsideAndHideOutside) {
    struct Case {
        const char* path;    // what must be seen
        const char* parent;  // the object the game moves to show and hide it
        Vec2 shown, hidden;  // the parent's positions (local for the shop, world otherwise)
        bool local;
    };
    const Vec2 shopHidden = BuyPhaseSequencer::OFFSCREEN_UI_POS;
    const Case cases[] = {
        {"ShopUI/Panel", "ShopUI", {0, 0}, shopHidden, true},
        {"ShopUI/Reroll", "ShopUI", {0, 0}, shopHidden, true},
        {"ShopUI/EndPhase", "ShopUI", {0, 0}, shopHidden, true},
        {"RoundBoard/Board", "RoundBoard", {0, 2}, {0, 10}, false},
        {"Requirement/RequirementText/Plate", "Requirement", {0, 4}, {0, TrialSequencer::REQ_TEXT_OFFSCREEN_Y}, false},
    };
    for (const Case& c : cases) {
        GameObject* parent = Object(c.parent);
        auto place = [&](Vec2 at) {
            if (c.local)
                parent->transform().SetLocalPosition({at.x, at.y, 0});
            else
                parent->transform().SetPosition({at.x, at.y, 0});
        };
        place(c.shown);
        EXPECT_TRUE(Bounds(c.path).Inside(view)) << c.path << " " << Bounds(c.path);
        place(c.hidden);
        const Rect hidden = Bounds(c.path);
        // Hidden above or below the tallest view, or behind the floor, which covers what waits below.
        const bool above = hidden.min.y >= TALLEST_VIEW_HALF_HEIGHT, below = hidden.max.y <= -TALLEST_VIEW_HALF_HEIGHT;
        const bool behindFloor = hidden.max.y <= Bounds("Court/Floor").max.y &&
                                 Object(c.path)->GetComponent<SpriteRenderer>()->sortingOrder <
                                     Object("Court/Floor")->GetComponent<SpriteRenderer>()->sortingOrder;
        EXPECT_TRUE(above || below || behindFloor) << c.path << " hidden at " << hidden;
    }
}

TEST_F(CourtroomLayoutTest, CashAndTheFastForwardHintAreOnScreenAndClearOfTheButtons) {
    Object("ShopUI")->transform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Bounds("Cash/Group/Icon").Inside(view)) << Bounds("Cash/Group/Icon");
    EXPECT_TRUE(Bounds("Cash/Group/CashText").Inside(view)) << Bounds("Cash/Group/CashText");
    for (const char* part : {"FastForward/Hint/Icon", "FastForward/Hint/Label"}) {
        const Rect hint = Bounds(part);
        EXPECT_TRUE(hint.Inside(view)) << part << " " << hint;
        for (const char* button : {"ShopUI/Reroll", "ShopUI/EndPhase"}) {
            Rect clear = Bounds(button);
            clear.min = clear.min - Vec2(0.04f, 0.04f);  // at least an art pixel between them
            clear.max = clear.max + Vec2(0.04f, 0.04f);
            EXPECT_FALSE(hint.Overlaps(clear)) << part << " touches " << button;
        }
    }
}
}  // namespace
