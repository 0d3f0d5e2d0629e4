// Explanations where the player rests the pointer or the focus: what each
// place on a card, a bubble or the cash explains, the rest before the plate
// shows, and a plate beside (never over) what it explains at every screen.
#include <algorithm>
#include <cmath>
#include <set>
#include "engine/assets/StringTable.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/TextRenderer.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/focus/KeyboardFocus.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/interaction/GameCursor.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorAnimController.h"
#include "game/jury/JurorCard.h"
#include "game/tooltip/TipTopics.h"
#include "game/tooltip/Tooltip.h"
#include "support/WorldRect.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
std::string Tip(std::string_view key) {
    static std::vector<std::unique_ptr<TextKey>> keys;  // a TextKey lives as long as the program
    keys.push_back(std::make_unique<TextKey>("tips." + std::string(key)));
    return keys.back()->Get();
}

// Jurors whose cards hold every keyword, every kind of bubble and four badges.
const char* const BENCH[] = {"grandpa", "mime", "gambler", "cowboy", "nun", "farmer", "priest"};

class TooltipTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        Input::AddSource(&script);
    }
    void TearDown() override {
        Input::Reset();
        KeyboardFocus::Reset();
        DraggableInteractable::ResetStatics();
        Screen::Reset();
        CourtroomTest::TearDown();
    }
    // The shop open for round 2 of defendant 1, with BENCH seated.
    BuyPhaseSequencer* OpenShop() {
        OpenForPhase(1);
        for (const char* id : BENCH) AddJuror(id);
        BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
        shop->StartSequence(shop->BuySequence(1, 2, GameFlowManager::PHASE_TRIAL_NAMES[1]));
        Advance(4);  // the offers have walked in
        return shop;
    }
    // Every explanation of `owner`'s a pointer finds over `area`, two art
    // pixels apart (a neighbour's badge reaching over the card is its own).
    static std::set<std::string> TipsOver(const WorldRect& area, const GameObject& owner) {
        std::set<std::string> found;
        for (float y = area.min.y + 0.02f; y < area.max.y; y += 0.08f)
            for (float x = area.min.x + 0.02f; x < area.max.x; x += 0.08f)
                if (std::optional<::Tip> tip = TipTopics::At({x, y}); tip && tip->owner == &owner)
                    found.insert(std::string(tip->text));
        return found;
    }
    static WorldRect CardArea(const JurorInteractable& juror) { return WorldRect::Of(&juror.Card()->gameObject()); }
    static WorldRect BubbleArea(const JurorInteractable& juror) {
        WorldRect top = WorldRect::Of(juror.Anim()->topBubble.Get());
        WorldRect bottom = WorldRect::Of(juror.Anim()->bottomBubble.Get());
        return {{std::min(top.min.x, bottom.min.x), std::min(top.min.y, bottom.min.y)},
                {std::max(top.max.x, bottom.max.x), std::max(top.max.y, bottom.max.y)}};
    }
    void MoveTo(Vec2 world) {
        script.Move(Time::InputTime(), world);
        Frame();
    }
    static std::string Shown() {
        Tooltip* tooltip = Tooltip::instance.Get();
        return tooltip && tooltip->Shown() ? tooltip->text->text : "";
    }
    InputScript script;
};

TEST_F(TooltipTest, EveryCardBubbleAndTheCashExplainWhatTheyShowAndNothingElse) {
    BuyPhaseSequencer* shop = OpenShop();
    const std::string afterVote = Tip("keywordAfterVote"), cannotSell = Tip("keywordCannotSell"),
                      afterTrial = Tip("keywordAfterTrial"), whenBought = Tip("keywordWhenBought"),
                      extraVote = Tip("badgeExtraVote");
    const std::set<std::string> cards[] = {
        {extraVote, afterVote, cannotSell},                          // grandpa
        {whenBought},                                                // mime
        {extraVote, afterVote, afterTrial},                          // gambler
        {Tip("badgeSwitchAll"), afterVote},                          // cowboy
        {},                                                          // nun
        {},                                                          // farmer
        {Tip("badgeChangeLeftToInnocent"), afterVote},               // priest
    };
    const std::string bubbles[] = {"bubbleGuilty",   "bubbleUncertain", "bubbleGuilty",  "bubbleUncertain",
                                   "bubbleInnocent", "bubbleGuilty",    "bubbleInnocent"};
    ASSERT_EQ(Bench().Jurors().size(), std::size(BENCH));
    for (size_t seat = 0; seat < std::size(BENCH); ++seat) {
        const JurorInteractable& juror = *Bench().Jurors()[seat];
        SCOPED_TRACE(juror.Data().id);
        EXPECT_EQ(TipsOver(CardArea(juror), juror.Card()->gameObject()), cards[seat]);
        EXPECT_EQ(TipsOver(BubbleArea(juror), juror.gameObject()), std::set<std::string>{Tip(bubbles[seat])});
    }
    // A shop card says its default, which the explanation means.
    int defaults = 0;
    for (const auto& offer : shop->buyableJurors) {
        if (!offer) continue;
        const bool leans = offer->Data().disposition != Disposition::Uncertain;
        defaults += leans;
        EXPECT_EQ(TipsOver(CardArea(*offer), offer->Card()->gameObject()).count(Tip("keywordDefault")), leans ? 1u : 0u) << offer->Data().id;
    }
    EXPECT_GT(defaults, 0);
    const std::set<std::string> cash =
        TipsOver(WorldRect::Of(&CashManager::instance->cashText->gameObject()), *CashManager::instance->animParent);
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_NE(cash.begin()->find("$3"), std::string::npos) << *cash.begin();  // every case starts with it
    // The juror's body, the wall and the bench explain nothing.
    for (Vec2 nothing : {Bench().Jurors()[4]->transform().Position().XY() + Vec2{0, 0.5f}, Vec2{0, 3}})
        EXPECT_FALSE(TipTopics::At(nothing)) << nothing.x << "," << nothing.y;
}

TEST_F(TooltipTest, ThePlateShowsAfterTheRestAndGoesWhenThePointerLeavesOrPresses) {
    OpenShop();
    const JurorInteractable& farmer = *Bench().Jurors()[5];
    const Vec2 bubble = BubbleArea(farmer).min + Vec2{0.1f, 0.1f};
    const double restStart = Time::RealTime();
    MoveTo(bubble);
    while (Shown().empty() && Time::RealTime() - restStart < 2) Frame();
    EXPECT_NEAR(Time::RealTime() - restStart, Tooltip::instance->restSeconds, 1.5 / 60) << "after the rest, not before";
    EXPECT_EQ(Shown(), Tip("bubbleGuilty"));
    EXPECT_EQ(Texts("TipText"), std::vector<std::string>{Tip("bubbleGuilty")}) << "traced once";

    // Along the same bubble it stays; onto the wall it goes at once.
    MoveTo(bubble + Vec2{0.1f, 0.05f});
    EXPECT_EQ(Shown(), Tip("bubbleGuilty"));
    MoveTo({0, 3});
    EXPECT_EQ(Shown(), "");

    // The cash, then a press on it: gone while the button is down.
    MoveTo(WorldRect::Of(&CashManager::instance->cashText->gameObject()).min + Vec2{0.1f, 0.1f});
    Advance(0.6);
    EXPECT_NE(Shown(), "");
    script.Press(Time::InputTime(), GameCursor::instance->PointerWorldPosition().XY());
    Frame();
    EXPECT_EQ(Shown(), "");
}

TEST_F(TooltipTest, TheFocusOnAJurorExplainsItsBubbleBadgeAndCardWordsTogether) {
    OpenShop();
    const JurorInteractable* gambler = Bench().Jurors()[2].Get();
    // Tab steps through the screen in reading order until the gambler has the focus.
    for (int step = 0; step < 40 && KeyboardFocus::Focused() != gambler; ++step) {
        script.Key(Time::InputTime(), Key::Tab, true);
        script.Key(Time::InputTime(), Key::Tab, false);
        Frames(2);
    }
    ASSERT_EQ(KeyboardFocus::Focused(), gambler);
    Advance(0.6);
    EXPECT_EQ(Shown(), Tip("bubbleGuilty") + "\n" + Tip("badgeExtraVote") + "\n" + Tip("keywordAfterVote") + "\n" +
                           Tip("keywordAfterTrial"));
    const WorldRect plate{Tooltip::instance->PlateArea().min, Tooltip::instance->PlateArea().max};
    EXPECT_FALSE(plate.Overlaps(CardArea(*gambler))) << "the card it explains stays in sight";
    EXPECT_FALSE(plate.Overlaps(BubbleArea(*gambler))) << "and so does its bubble";
}

// The plate at every screen in every language, with the rest left out so
// each subject takes two frames.
class TooltipLayoutTest : public TooltipTest, public ::testing::WithParamInterface<Language> {};

const Vec2 EVERY_SCREEN[] = {{1280, 720}, {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160},
                             {1280, 800}, {1920, 1200}, {2560, 1600}, {2560, 1080}, {3440, 1440}};

bool OnArtGrid(float v) { return std::fabs(v * 25 - std::round(v * 25)) < 1e-2f; }

TEST_P(TooltipLayoutTest, EveryPlateSitsInsideTheViewOnTheGridBesideWhatItExplains) {
    Languages::Set(GetParam());
    BuyPhaseSequencer* shop = OpenShop();
    Tooltip& tooltip = *Tooltip::instance.Get();
    tooltip.restSeconds = 0;
    // One point on each subject nearest the view's edges: the end seats'
    // bubbles and cards, the end offers' cards, the cash; found anew on each
    // screen, since the view places the HUD.
    auto pointsToRestOn = [shop] {
        std::vector<Vec2> points;
        auto firstTipOver = [&points](const WorldRect& area) {
            for (float y = area.min.y + 0.02f; y < area.max.y; y += 0.08f)
                for (float x = area.min.x + 0.02f; x < area.max.x; x += 0.08f)
                    if (std::optional<::Tip> tip = TipTopics::At({x, y}))
                        return points.push_back(tip->subject.Center());
        };
        for (const JurorInteractable* juror : {Bench().Jurors().front().Get(), Bench().Jurors().back().Get()}) {
            firstTipOver(BubbleArea(*juror));
            firstTipOver(CardArea(*juror));
        }
        for (const JurorInteractable* offer : {shop->buyableJurors.front().Get(), shop->buyableJurors.back().Get()})
            firstTipOver(CardArea(*offer));
        firstTipOver(WorldRect::Of(&CashManager::instance->cashText->gameObject()));
        return points;
    };
    for (Vec2 screen : EVERY_SCREEN) {
        Screen::SetSize(int(screen.x), int(screen.y));
        MoveTo({0, 3});
        Frames(3);  // the HUD follows the new view
        Vec2 min, max;
        Camera::Main()->ViewBounds(min, max);
        const WorldRect view{min, max};
        const std::vector<Vec2> points = pointsToRestOn();
        EXPECT_GE(points.size(), 5u);
        for (Vec2 point : points) {
            const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                                   " pointing " + std::to_string(point.x) + "," + std::to_string(point.y);
            MoveTo(point);
            Frame();  // laid out again for this plate's words
            ASSERT_TRUE(tooltip.Shown()) << at;
            const WorldRect plate{tooltip.PlateArea().min, tooltip.PlateArea().max};
            const WorldRect subject{tooltip.SubjectArea().min, tooltip.SubjectArea().max};
            EXPECT_TRUE(plate.Inside(view)) << plate << " view " << view << at;
            EXPECT_TRUE(WorldRect::Of(&tooltip.text->gameObject()).Inside(plate)) << at;
            EXPECT_FALSE(plate.Overlaps(subject)) << plate << " covers " << subject << at;
            for (float edge : {plate.min.x, plate.min.y, plate.max.x, plate.max.y})
                EXPECT_TRUE(OnArtGrid(edge)) << edge << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TooltipLayoutTest, ::testing::ValuesIn(Languages::ALL),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(Languages::Code(info.param));
                         });
}  // namespace
