// The courtroom's layout in the smallest view (426 x 240 art pixels, a
// 1280 x 720 or 2560 x 1440 screen): what a player needs is on screen, the
// prompts cover no juror, bubble or card, and what waits off screen stays
// outside the tallest view (300 art pixels, y +-6).
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/assets/Languages.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "game/docket/Docket.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/TrialSequencer.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/JurorAnimController.h"
#include "game/jury/JurorCard.h"
#include "game/jury/JurorNotice.h"
#include "game/pixel/ReferenceResolutionSetter.h"
#include "support/WorldRect.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
constexpr float TALLEST_VIEW_HALF_HEIGHT = 6.0f;

using Rect = WorldRect;

// Every layout holds in each language: the cases run once per language.
class CourtroomLayoutTest : public CourtroomTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        Languages::Set(GetParam());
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

TEST_P(CourtroomLayoutTest, TheSmallestViewIs426By240ArtPixels) {
    EXPECT_NEAR(view.max.y - view.min.y, 240 / 25.f, 1e-4);
    EXPECT_NEAR(view.max.x - view.min.x, 426 / 25.f, 1e-4);
}

TEST_P(CourtroomLayoutTest, AFullBenchAndItsCardsAreOnScreenAtTheShopPositionBesideTheTrapdoor) {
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

TEST_P(CourtroomLayoutTest, EveryBadgesWordFitsOnItsCardBesideTheBadgeClearOfTheCardsWords) {
    // Every after-vote action on a full bench, at its shop and its trial
    // position; the smallest view at its two screens (the word is laid out in
    // screen pixels, so its size differs a little between them); through a
    // whole pulse of the badge, which grows to half as large again.
    for (const char* id : {"lawyer", "boxer", "priest", "banker", "sheriff", "cowboy", "conductor"}) AddJuror(id);
    for (Vec3 benchAt : {flow->buyPhaseBenchPos, flow->trialPhaseBenchPos}) {
        flow->benchParent->transform().SetPosition(benchAt);
        for (Vec2 screen : {Vec2{1280, 720}, Vec2{2560, 1440}}) {
            Screen::SetSize(int(screen.x), int(screen.y));
            RunUntil([] { return false; }, 1.0);
            ASSERT_EQ(Bench().Jurors().size(), 7u);
            for (auto& juror : Bench().Jurors()) {
                JurorCard& card = *juror->Card();
                const std::string what = juror->Data().id + " at " + std::to_string(int(screen.x)) +
                                         (benchAt == flow->buyPhaseBenchPos ? " in the shop" : " in the trial");
                card.SetActionBadgePulsing(true);  // shows the word, as a pointer on the card does
                Frames(2);                         // drawn once, then its plate fitted to the drawn word
                const float restingBadgeLeft =
                    card.actionBadge->transform().Position().x - Sprites::Find("card_badge")->WorldSize().x / 2;
                for (int frame = 0; frame < 12; ++frame, Frame()) {  // 0.2 s: the pulse grows and shrinks
                    const Rect cardRect = Bounds(&card.gameObject());
                    const Rect plate =
                        Bounds(card.badgeLabelPlate.Get() ? &card.badgeLabelPlate->gameObject() : nullptr);
                    const Rect word = Bounds(&card.badgeLabelText->gameObject());
                    const Rect badge = Bounds(card.actionBadge.Get());
                    EXPECT_TRUE(word.Inside(plate)) << what << " word " << word << " plate " << plate;
                    EXPECT_TRUE(plate.Inside(cardRect)) << what << " plate " << plate << " card " << cardRect;
                    EXPECT_TRUE(plate.Inside(view)) << what;
                    EXPECT_TRUE(badge.Inside(view)) << what << " badge " << badge;
                    // Beside the badge as drawn: the word left of it, the plate reaching its rim
                    // (placed before the pulse's step of the frame: up to a frame's growth apart).
                    EXPECT_LE(word.max.x, badge.min.x) << what << " frame " << frame;
                    EXPECT_NEAR(plate.max.x, badge.min.x, 0.04f) << what << " frame " << frame;
                    EXPECT_LE(plate.max.x, restingBadgeLeft + 0.02f) << what;
                    EXPECT_FALSE(plate.Overlaps(Bounds(&card.titleText->gameObject()))) << what << " covers the name";
                    EXPECT_FALSE(plate.Overlaps(Bounds(&card.detailText->gameObject()))) << what << " covers the rules";
                }
                card.SetActionBadgePulsing(false);
                Frames(8);
            }
        }
    }
}

// The screens of each factor an art pixel is drawn at: text is laid out in
// screen pixels, so each factor gets its own font strike and line widths.
constexpr struct {
    int factor;
    Vec2 screen;
} FACTOR_SCREENS[] = {{3, {1280, 720}}, {4, {1920, 1080}}, {5, {2560, 1440}}, {6, {2560, 1600}}, {8, {3840, 2160}}};

TEST_P(CourtroomLayoutTest, EveryJurorsCardTextKeepsAMarginInsideItsBandAndPaperAtEveryFactor) {
    // The card (48 x 48 art pixels): the name on the band (rows 4-14), the
    // rules on the paper (rows 16-43, columns 4-43); each word an art pixel
    // or more inside them. A shop card adds the default vote to the rules;
    // the forced juror never stands in the shop, so it has a bench card only.
    constexpr float ART = 1 / 25.f;
    auto inset = [](const Rect& card, float left, float top, float right, float bottom) {
        return Rect{{card.min.x + left * ART, card.min.y + bottom * ART},
                    {card.max.x - right * ART, card.max.y - top * ART}};
    };
    const std::vector<JurorData>& types = JurorRosterModule::Roster()->Types();
    ASSERT_EQ(types.size(), 25u);
    for (std::size_t first = 0; first < types.size(); first += 7) {
        std::vector<JurorInteractable*> jurors;
        std::vector<JurorCard*> cards;  // each juror's bench card and shop card
        std::size_t shopCards = 0;
        for (std::size_t i = first; i < std::min(first + 7, types.size()); ++i) {
            JurorInteractable* juror = AddJuror(types[i].id);
            jurors.push_back(juror);
            if (types[i].id == JurorRosterModule::Roster()->GetPools().forced) continue;
            GameObject* shop = Instantiate(Templates::Find("JurorCardShop"), Vec3{0, 3, 0});
            shop->GetComponent<JurorCard>()->juror = juror;
            ++shopCards;
        }
        Frame();  // the cards start and show their jurors
        for (JurorCard* card : World::FindObjectsOfType<JurorCard>())
            if (std::find(jurors.begin(), jurors.end(), card->juror.Get()) != jurors.end()) cards.push_back(card);
        ASSERT_EQ(cards.size(), jurors.size() + shopCards);
        for (const auto& [factor, screen] : FACTOR_SCREENS) {
            Screen::SetSize(int(screen.x), int(screen.y));
            Frame();  // drawn, so the words are laid out for this screen
            for (JurorCard* card : cards) {
                const std::string what = card->juror->Data().id +
                                         (card->isBuyPhase ? " in the shop" : " on the bench") + " at x" +
                                         std::to_string(factor);
                const Rect rect = Bounds(&card->gameObject());
                const Rect band = inset(rect, 5, 5, 5, 34), paper = inset(rect, 5, 17, 5, 5);
                const Rect title = Bounds(&card->titleText->gameObject());
                const Rect rules = Bounds(&card->detailText->gameObject());
                EXPECT_TRUE(title.Inside(band)) << what << " name " << title << " band " << band;
                EXPECT_TRUE(rules.Inside(paper)) << what << " rules " << rules << " paper " << paper;
                if (card->actionBadge->ActiveInHierarchy()) {  // the badge an art pixel or more clear of the name
                    const Rect badge = inset(Bounds(card->actionBadge.Get()), -1, -1, -1, -1);
                    EXPECT_FALSE(badge.Overlaps(title)) << what << " badge " << badge << " name " << title;
                }
            }
        }
        for (JurorInteractable* juror : jurors) World::Destroy(&juror->gameObject());
        Frames(2);  // the jurors leave the bench, their cards go with them
    }
}

TEST_P(CourtroomLayoutTest, PromptsCoverNoJurorBubbleOrShopCard) {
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

TEST_P(CourtroomLayoutTest, EveryPromptsWordsFitItsBoxClearOfTheNoticeMarkOnEveryScreen) {
    // The box is 86 x 84 art pixels, its notice mark on columns 3-14 and
    // rows 3-13; the words keep 3 art pixels inside its edges (its frame and
    // shadow are 2 wide). Words are laid out in screen pixels, so each size
    // gets its own strike and line widths.
    constexpr float ART = 1 / 25.f;
    const Vec2 screens[] = {{1280, 720}, {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160},
                            {1280, 800}, {1920, 1200}, {2560, 1600}, {2560, 1080}, {3440, 1440}};
    for (int i = 0; i < 5; ++i) Object("Tutorial/Prompt" + std::to_string(i))->SetActive(true);
    for (Vec2 screen : screens) {
        Screen::SetSize(int(screen.x), int(screen.y));
        Frame();  // drawn, so the words are laid out for this screen
        for (int i = 0; i < 5; ++i) {
            const std::string prompt = "Tutorial/Prompt" + std::to_string(i);
            const std::string what =
                prompt + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            const Rect box = Bounds(prompt);
            const Rect inside{box.min + Vec2(3, 3) * ART, box.max - Vec2(3, 3) * ART};
            const Rect mark{{box.min.x + 3 * ART, box.max.y - 14 * ART}, {box.min.x + 15 * ART, box.max.y - 3 * ART}};
            const Rect words = Bounds(prompt + "/Prompt" + std::to_string(i) + "Text");
            EXPECT_TRUE(words.Inside(inside)) << what << " words " << words << " box " << inside;
            EXPECT_FALSE(words.Overlaps(mark)) << what << " words " << words << " mark " << mark;
        }
    }
}

TEST_P(CourtroomLayoutTest, TheShopTheBoardAndTheTallyShowInsideAndHideOutside) {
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

TEST_P(CourtroomLayoutTest, CashAndTheFastForwardHintAreOnScreenAndClearOfTheButtons) {
    Object("ShopUI")->transform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Bounds("Cash/Group/Icon").Inside(view)) << Bounds("Cash/Group/Icon");
    EXPECT_TRUE(Bounds("Cash/Group/CashText").Inside(view)) << Bounds("Cash/Group/CashText");
    for (const char* part : {"FastForward/Toggle/Plate", "FastForward/Toggle/Icon", "FastForward/Hint/Plate", "FastForward/Hint/Label"}) {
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

namespace {
// The screens the words of the courtroom are checked at.
const Vec2 EVERY_SCREEN[] = {{1280, 720}, {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160},
                             {1280, 800}, {1920, 1200}, {2560, 1600}, {2560, 1080}, {3440, 1440}};

TEST_P(CourtroomLayoutTest, TheForecastReadsBesideTheRequirementAndAboveEveryJurorOnEveryScreen) {
    // The widest words each can show, a full bench at its shop position, the
    // tutorial prompt that shares the left column.
    for (const char* id : {"farmer", "nun", "sheep", "mime", "conductor", "witch", "priest"}) AddJuror(id);
    flow->benchParent->transform().SetPosition(flow->buyPhaseBenchPos);
    Object("ShopUI")->transform().SetLocalPosition({0, 0, 0});
    Object("ShopUI/TrialDetail")->GetComponent<TextRenderer>()->SetText("模拟审判 #2\n 需要10票 无罪 ");
    Object("ShopUI/TrialForecast")->GetComponent<TextRenderer>()->SetText("预计 10/需要 10");
    Object("Tutorial/Prompt0")->SetActive(true);
    RunUntil([] { return false; }, 1.0);
    for (auto& juror : Bench().Jurors()) juror->Anim()->ShowForecast(Disposition::Innocent, 12);
    for (Vec2 screen : EVERY_SCREEN) {
        Screen::SetSize(int(screen.x), int(screen.y));
        Frames(2);
        Camera::Main()->ViewBounds(view.min, view.max);
        const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        const Rect total = Bounds("ShopUI/TrialForecast");
        EXPECT_TRUE(total.Inside(view)) << "total " << total << at;
        for (const char* other : {"ShopUI/TrialDetail", "Cash/Group/Icon", "Cash/Group/CashText", "Tutorial/Prompt0"})
            EXPECT_FALSE(total.Overlaps(Bounds(other))) << "total covers " << other << at;
        for (auto& juror : Bench().Jurors()) {
            const std::string what = juror->Data().id + at;
            const Rect words = Part(*juror, "SeatForecast");
            const Rect plate = Bounds(&juror->transform().Find("SeatForecast")->Find("Plate")->gameObject());
            EXPECT_TRUE(words.Inside(plate)) << what << " words " << words << " plate " << plate;
            EXPECT_TRUE(plate.Inside(view)) << what;
            for (const char* part : {"BubbleTop", "Body"})
                EXPECT_FALSE(plate.Overlaps(Part(*juror, part))) << what << " " << part;
        }
    }
}
}  // namespace

namespace {
TEST_P(CourtroomLayoutTest, TheRoundsWordsSitClearOfTheCashOnEveryScreen) {
    // The widest round name and requirement, the widest cash and total, with
    // the shop shown and the first prompt beside them: each on its plate, an
    // art pixel or more between the cash's plate and the round's.
    Object("ShopUI")->transform().SetLocalPosition({0, 0, 0});
    Object("ShopUI/TrialDetail")->GetComponent<TextRenderer>()->SetText("模拟审判 #2\n 需要10票 无罪 ");
    Object("ShopUI/TrialForecast")->GetComponent<TextRenderer>()->SetText("预计 10/需要 10");
    Object("Cash/Group/CashText")->GetComponent<TextRenderer>()->SetText("x 99");
    Object("Tutorial/Prompt0")->SetActive(true);
    Object("FreshStart")->SetActive(true);  // a retried case's note, in the prompts' place
    for (Vec2 screen : EVERY_SCREEN) {
        Screen::SetSize(int(screen.x), int(screen.y));
        Frames(2);
        Camera::Main()->ViewBounds(view.min, view.max);
        const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        Rect cash = Bounds("Cash/Group/Plate");
        EXPECT_TRUE(cash.Inside(view)) << "cash plate " << cash << at;
        for (const char* words : {"Cash/Group/Icon", "Cash/Group/CashText"})
            EXPECT_TRUE(Bounds(words).Inside(cash)) << words << " " << Bounds(words) << " plate " << cash << at;
        cash.min = cash.min - Vec2(0.04f, 0.04f);
        cash.max = cash.max + Vec2(0.04f, 0.04f);
        const Rect plate = Bounds("ShopUI/TrialPlate");
        EXPECT_TRUE(plate.Inside(view)) << "round plate " << plate << at;
        EXPECT_FALSE(plate.Overlaps(cash)) << "round plate " << plate << " under the cash " << cash << at;
        for (const char* words : {"ShopUI/TrialDetail", "ShopUI/TrialForecast"}) {
            const Rect rect = Bounds(words);
            EXPECT_TRUE(rect.Inside(plate)) << words << " " << rect << " plate " << plate << at;
            EXPECT_FALSE(rect.Overlaps(cash)) << words << " " << rect << " under the cash " << cash << at;
            for (const char* box : {"Tutorial/Prompt0", "FreshStart"})
                EXPECT_FALSE(rect.Overlaps(Bounds(box))) << words << " under " << box << at;
        }
    }
}
}  // namespace

namespace {
TEST_P(CourtroomLayoutTest, TheTrapdoorsPriceReadsInsideItsOpeningAtEveryFactor) {
    // The price over the trapdoor's dark opening and its rim (art columns
    // 11-36 of 48), not over the lit walls beside it, at a two-digit price.
    static const TextKey SELL_PRICE{"shop.sellPrice"};
    constexpr float OPENING = 26;
    const TextRenderer* words = Object("SellArea/SellPrice")->GetComponent<TextRenderer>();
    const std::string said = SELL_PRICE.Get() + "10";
    for (const auto& [factor, screen] : FACTOR_SCREENS) {
        const TextBlock block = TextLayout::Measure(said, words->SettingsFor(said, 25.f * float(factor), GetParam()));
        EXPECT_LE(float(block.right - block.left), OPENING * float(factor))
            << said << " at x" << factor << ": " << float(block.right - block.left) / float(factor) << " art pixels";
    }
}

TEST_P(CourtroomLayoutTest, TheRerollPriceStaysInsideTheNarrowestViewAtEveryFactor) {
    // The label under the reroll button, at the right edge of the shop, in
    // the face each factor draws it in: inside the 426-art-pixel view.
    Object("ShopUI")->transform().SetLocalPosition({0, 0, 0});
    Frame();
    const TextRenderer* words = Object("ShopUI/Reroll/RerollLabel")->GetComponent<TextRenderer>();
    const float centre = words->transform().Position().x;
    for (const auto& [factor, screen] : FACTOR_SCREENS) {
        const TextBlock block =
            TextLayout::Measure(words->text, words->SettingsFor(words->text, 25.f * float(factor), GetParam()));
        EXPECT_LE(centre + float(block.right - block.left) / 2 / (25.f * float(factor)), 426 / 25.f / 2)
            << words->text << " at x" << factor;
    }
}

TEST_P(CourtroomLayoutTest, TheDefendantsAnnouncementFitsBetweenItsBannersStarsOnEveryDocketAndFactor) {
    // Every defendant's name after the widest docket labels (appeal 99, today's
    // case), as the intro announces it: one line, clear of the stars at either
    // end of the banner (art columns 37-243 of its 280), in the face each
    // factor draws it in.
    static const TextKey DEFENDANT{"courtroom.defendant"};
    constexpr float STARS_CLEAR = 243 - 37;
    const TextRenderer* words = Object("DefendantText")->GetComponent<TextRenderer>();
    const Rect banner = Bounds("DefendantText/Banner");
    EXPECT_NEAR(banner.max.x - banner.min.x, 280 / 25.f, 1e-3f);
    EXPECT_NEAR(banner.min.x + banner.max.x, 0, 1e-3f);  // centred on the words
    for (const Docket& docket : {Docket::Appeal(Defendant::MAX_REQUIREMENT), Docket::Daily("2027-01-02"), Docket{}})
        for (const Defendant& defendant : flow->defendants) {
            const std::string said = Dockets::Label(docket) + DEFENDANT.Get() + Languages::Localize(defendant.name);
            for (const auto& [factor, screen] : FACTOR_SCREENS) {
                const float pixelsPerUnit = 25.f * float(factor);
                const TextBlock block = TextLayout::Measure(said, words->SettingsFor(said, pixelsPerUnit, GetParam()));
                EXPECT_EQ(block.lineBottoms.size(), 1u) << said << " at x" << factor;
                EXPECT_LE(float(block.right - block.left), STARS_CLEAR * float(factor))
                    << said << " at x" << factor << ": " << float(block.right - block.left) / float(factor)
                    << " art pixels";
            }
        }
}

TEST_P(CourtroomLayoutTest, TheSeatCounterAndTheFreshStartNoteFitOnEveryScreen) {
    // A full bench (the counter's widest words), at its shop and trial positions.
    for (const char* id : {"farmer", "nun", "sheep", "mime", "conductor", "witch", "priest"}) AddJuror(id);
    Object("FreshStart")->SetActive(true);
    static const TextKey FRESH_START{"courtroom.freshStart"};
    Object("FreshStart/FreshStartText")->GetComponent<TextRenderer>()->SetText(FRESH_START.Get());
    constexpr float ART = 1 / 25.f;
    for (Vec3 benchAt : {flow->buyPhaseBenchPos, flow->trialPhaseBenchPos}) {
        flow->benchParent->transform().SetPosition(benchAt);
        for (Vec2 screen : EVERY_SCREEN) {
            Screen::SetSize(int(screen.x), int(screen.y));
            RunUntil([] { return false; }, 0.5);
            Camera::Main()->ViewBounds(view.min, view.max);
            const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            const Rect words = Bounds("BenchParent/Seats/Group/SeatText");
            const Rect plate = Bounds("BenchParent/Seats/Group/Plate");
            EXPECT_EQ(Object("BenchParent/Seats/Group/SeatText")->GetComponent<TextRenderer>()->text,
                      GetParam() == Language::Chinese ? "陪审席 7/7" : "Bench 7/7");
            EXPECT_TRUE(words.Inside(plate)) << "seats " << words << " plate " << plate << at;
            EXPECT_TRUE(plate.Inside(view)) << "seats " << plate << at;
            for (const char* other : {"SellArea", "DefendantStand/Dock"})
                EXPECT_FALSE(plate.Overlaps(Bounds(other))) << "seats cover " << other << at;
            for (auto& juror : Bench().Jurors())
                EXPECT_FALSE(plate.Overlaps(Bounds(&juror->Card()->gameObject()))) << "seats cover a card" << at;

            if (benchAt == flow->buyPhaseBenchPos) {  // the board's button shows with the shop
                Object("ShopUI")->transform().SetLocalPosition({0, 0, 0});
                Frame();
                const Rect button = Bounds("ShopUI/BoardButton/Plate");
                EXPECT_TRUE(Bounds("ShopUI/BoardButton/BoardButtonLabel").Inside(button)) << "board button" << at;
                EXPECT_TRUE(button.Inside(view)) << "board button " << button << at;
                for (const char* other : {"SellArea", "DefendantStand/Dock", "BenchParent/Seats/Group/Plate"})
                    EXPECT_FALSE(button.Overlaps(Bounds(other))) << "board button covers " << other << at;
                Object("ShopUI")->transform().SetLocalPosition({0, -10, 0});
            }
            const Rect box = Bounds("FreshStart");
            const Rect inside{box.min + Vec2(3, 3) * ART, box.max - Vec2(3, 3) * ART};
            const Rect note = Bounds("FreshStart/FreshStartText");
            EXPECT_TRUE(note.Inside(inside)) << "fresh start " << note << " box " << inside << at;
            EXPECT_TRUE(box.Inside(view)) << at;
        }
    }
}
}  // namespace

namespace {
TEST_P(CourtroomLayoutTest, ADepartureNoticeFitsItsPaperOverEverySeatOnEveryScreen) {
    // The longest name with the longer reason, over both end seats of a full
    // bench at its trial position, on both rows.
    for (const char* id : {"trainee", "nun", "sheep", "mime", "conductor", "witch", "trainee"}) AddJuror(id);
    flow->benchParent->transform().SetPosition(flow->trialPhaseBenchPos);
    RunUntil([] { return false; }, 1.0);
    const std::string words = Bench().Jurors().front()->Data().nameText + " 被暗杀了";
    for (int row = 0; row < 2; ++row) {
        JurorNotice::Show(Bench().Jurors().front()->transform().Position(), words, row);
        JurorNotice::Show(Bench().Jurors().back()->transform().Position(), words, row);
    }
    for (Vec2 screen : EVERY_SCREEN) {
        Screen::SetSize(int(screen.x), int(screen.y));
        Frames(2);
        Camera::Main()->ViewBounds(view.min, view.max);
        const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        int notices = 0;
        for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>()) {
            if (text->gameObject().Name() != "Words") continue;
            ++notices;
            Transform* paper = text->transform().Parent()->Find("Paper");
            const Rect sheet = Bounds(&paper->gameObject()), said = Bounds(&text->gameObject());
            EXPECT_TRUE(said.Inside(sheet)) << said << " paper " << sheet << at;
            EXPECT_TRUE(sheet.Inside(view)) << sheet << at;
        }
        EXPECT_EQ(notices, 4) << at;
    }
}
}  // namespace

namespace {
TEST_P(CourtroomLayoutTest, TheLossReasonTheRetryAndTheSummarySitOnTheirPlatesOnEveryScreen) {
    struct Case {
        const char* words;
        const char* plate;
        std::string text;
    };
    const Case cases[] = {
        {"LossReason", "LossReason/Plate", "终审计票：10/需要 10"},
        {"Retry/RetryLabel", "Retry/Plate", "重试本案（从第1轮开始）"},
        {"Summary", "Summary/Plate", "胜诉轮次 5/5\n胜诉奖金 +$4\n终审计票：13/需要 10\n（点击继续）"},
    };
    for (const Case& c : cases) {
        Object(c.words)->GetComponent<TextRenderer>()->SetText(c.text);
        Object(c.words)->SetActive(true);
    }
    Object("Retry")->SetActive(true);
    Object("VerdictText")->SetActive(true);
    for (Vec2 screen : EVERY_SCREEN) {
        Screen::SetSize(int(screen.x), int(screen.y));
        Frames(2);
        Camera::Main()->ViewBounds(view.min, view.max);
        const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        for (const Case& c : cases) {
            const Rect words = Bounds(c.words), plate = Bounds(c.plate);
            EXPECT_TRUE(words.Inside(plate)) << c.words << " " << words << " plate " << plate << at;
            EXPECT_TRUE(plate.Inside(view)) << c.plate << at;
            EXPECT_FALSE(plate.Overlaps(Bounds("VerdictText/Banner"))) << c.plate << " covers the verdict" << at;
        }
        EXPECT_FALSE(Bounds("LossReason/Plate").Overlaps(Bounds("Retry/Plate"))) << at;
    }
}

// The verdict banner holds the game-over prompt, today's case's too.
TEST_P(CourtroomLayoutTest, TheGameOverPromptsFitTheVerdictBannerOnEveryScreen) {
    Object("VerdictText")->SetActive(true);
    for (const TextKey* prompt : {&FlowTexts::GAME_OVER, &FlowTexts::DAILY_OVER}) {
        Object("VerdictText")->GetComponent<TextRenderer>()->SetText(prompt->Get());
        for (Vec2 screen : EVERY_SCREEN) {
            Screen::SetSize(int(screen.x), int(screen.y));
            Frames(2);
            const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            const Rect words = Bounds("VerdictText"), banner = Bounds("VerdictText/Banner");
            EXPECT_TRUE(words.Inside(banner)) << prompt->Key() << " " << words << " banner " << banner << at;
        }
    }
}

// Every window from the smallest the game allows up, odd sizes among them:
// the picture lies inside the window, and every part of the HUD a
// player reads or presses lies inside the picture (the shop shown, a full
// bench at its shop position, every tutorial prompt up). The windows under
// the smallest (the game raises them) hold the HUD too, only the card text
// needs the minimum.
TEST_P(CourtroomLayoutTest, TheWholeHudIsInsideEveryWindowFromTheSmallestUp) {
    struct Window {
        int width, height;
    };
    const Window windows[] = {{Screen::MIN_WIDTH, Screen::MIN_HEIGHT},
                              {1281, 721},
                              {1366, 768},
                              {1600, 720},
                              {1280, 800},
                              {1280, 1024},
                              {1600, 900},
                              {1920, 1080},
                              {1921, 1081},
                              {1920, 1200},
                              {2560, 1080},
                              {2560, 1440},
                              {3440, 1440},
                              {3840, 2160},
                              {5120, 1440},
                              {960, 540},
                              {961, 541},
                              {1600, 600}};
    const char* hud[] = {"Cash/Group/Icon",
                         "Cash/Group/CashText",
                         "ShopUI/TrialDetail",
                         "ShopUI/TrialForecast",
                         "ShopUI/Reroll",
                         "ShopUI/Reroll/RerollLabel",
                         "ShopUI/EndPhase",
                         "ShopUI/EndPhase/EndPhaseLabel",
                         "ShopUI/BoardButton/Plate",
                         "FastForward/Toggle/Plate",
                         "FastForward/Toggle/Icon",
                         "FastForward/Hint/Plate",
                         "FastForward/Hint/Label",
                         "PauseMenu/Corner",
                         "SellArea",
                         "SellArea/SellPrice",
                         "BenchParent/Seats/Group/Plate",
                         "Tutorial/Prompt0",
                         "Tutorial/Prompt1",
                         "Tutorial/Prompt2",
                         "Tutorial/Prompt3",
                         "Tutorial/Prompt4"};
    constexpr float ART_PIXELS_PER_UNIT = 25;
    for (const char* id : {"farmer", "nun", "sheep", "mime", "conductor", "witch", "priest"}) AddJuror(id);
    flow->benchParent->transform().SetPosition(flow->buyPhaseBenchPos);
    Object("ShopUI")->transform().SetLocalPosition({0, 0, 0});
    Object("ShopUI/TrialDetail")->GetComponent<TextRenderer>()->SetText("模拟审判 #2\n 需要10票 无罪 ");
    Object("ShopUI/TrialForecast")->GetComponent<TextRenderer>()->SetText("预计 10/需要 10");
    for (int i = 0; i < 5; ++i) Object("Tutorial/Prompt" + std::to_string(i))->SetActive(true);
    RunUntil([] { return false; }, 1.0);
    for (const Window& window : windows) {
        Screen::SetSize(window.width, window.height);
        Frames(2);
        Camera::Main()->ViewBounds(view.min, view.max);
        const std::string at = " at " + std::to_string(window.width) + "x" + std::to_string(window.height);
        const ReferenceResolutionSetter* scheme = ReferenceResolutionSetter::Instance();
        ASSERT_NE(scheme, nullptr);
        const float shown = float(scheme->ScaleFactor()) / float(scheme->ScreenDivisor());  // window pixels an art pixel
        const float pictureWidth = (view.max.x - view.min.x) * ART_PIXELS_PER_UNIT * shown;
        const float pictureHeight = (view.max.y - view.min.y) * ART_PIXELS_PER_UNIT * shown;
        EXPECT_LE(pictureWidth, float(window.width) + 0.5f) << "picture width" << at;
        EXPECT_LE(pictureHeight, float(window.height) + 0.5f) << "picture height" << at;
        for (const char* part : hud) {
            const Rect rect = Bounds(part);
            EXPECT_TRUE(rect.Inside(view)) << part << " " << rect << " view " << view << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CourtroomLayoutTest, ::testing::ValuesIn(Languages::ALL),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(Languages::Code(info.param));
                         });
}  // namespace

namespace {
TEST_P(CourtroomLayoutTest, TheLeadPromptFitsItsBoxWithTheLongestNameOnEveryScreen) {
    static const TextKey LEAD{"tutorial.lead", {"name"}}, KEEP{"tutorial.leadKeep"};
    std::string longest;
    for (const JurorData& type : JurorRosterModule::Roster()->Types())
        if (Languages::Localize(type.nameText).size() > longest.size()) longest = Languages::Localize(type.nameText);
    constexpr float ART = 1 / 25.f;
    Object("Tutorial/Prompt3")->SetActive(true);
    TextRenderer* words = Object("Tutorial/Prompt3/Prompt3Text")->GetComponent<TextRenderer>();
    for (const std::string& text : {LEAD.Format({{"name", longest}}), KEEP.Get()}) {
        words->SetText(text);
        for (Vec2 screen : EVERY_SCREEN) {
            Screen::SetSize(int(screen.x), int(screen.y));
            Frame();
            const Rect box = Bounds("Tutorial/Prompt3");
            const Rect inside{box.min + Vec2(3, 3) * ART, box.max - Vec2(3, 3) * ART};
            const Rect mark{{box.min.x + 3 * ART, box.max.y - 14 * ART}, {box.min.x + 15 * ART, box.max.y - 3 * ART}};
            const Rect said = Bounds(&words->gameObject());
            EXPECT_TRUE(said.Inside(inside)) << text << " " << said << " at " << screen.x << "x" << screen.y;
            EXPECT_FALSE(said.Overlaps(mark)) << text << " at " << screen.x << "x" << screen.y;
        }
    }
}
}  // namespace
