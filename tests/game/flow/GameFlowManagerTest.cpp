/*
 * Drives the courtroom from the defendant's intro to the story scene that follows, and checks what
 * it shows, plays, counts and loads. The phase tests open a stopped courtroom, start one sequence
 * and feed it clicks at the moments it waits for them. The scripted runs play a whole case through
 * the same input path: before each frame a predicate looks at the state, queues at most one action
 * and then lets the game react. Their results are read from the recorded trace events, from the
 * static defendant index and from the profile. Pointers into the scene are good until the next
 * scene loads, so waits that cross a load check the manager's instance first.
 */
#include <algorithm>
#include <memory>
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/collection/CollectionText.h"
#include "game/collection/JurorCollection.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/TrialSequencer.h"
#include "game/flow/TutorialManager.h"
#include "game/interaction/Interactable.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/SellArea.h"
#include "game/save/Profile.h"
#include "game/core/SceneTransition.h"
#include "tests/game/flow/CourtroomTest.h"

// Adds a scripted pointer to the courtroom. The input system is given the address of a member, so
// the source has to be removed before the fixture is destroyed.
class GameFlowManagerTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        Input::AddSource(&input);
    }
    void TearDown() override {
        Input::RemoveSource(&input);
        CourtroomTest::TearDown();
    }
    // The click lies slightly ahead of the current time, so it falls in a coming frame and not in
    // one already run.
    void ClickSoon(Vec2 world) { input.Click(Time::GameTime() + 0.05, world); }
    InputScript input;
};

TEST_F(GameFlowManagerTest, OnlyTheFourthDefendantIsProvedInnocent) {
    for (int index : {0, 1, 2, 3}) {
        OpenForPhase(index);
        EXPECT_EQ(GameFlowManager::ProveInnocence(), index == 3) << index;
    }
}

// Figures are addressed by index, so with defendant 2 current exactly one of the four flags may be
// set.
TEST_F(GameFlowManagerTest, FearAddressesTheCurrentDefendantsFigure) {
    GameFlowManager* flow = OpenForPhase(2);
    flow->ShowDefendantFear(true);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(flow->defendants[k].anim->GetBool("fear"), k == 2) << k;
}

TEST_F(GameFlowManagerTest, TheIntroAnnouncesTheDefendantAndBringsTheDockIn) {
    GameFlowManager* flow = OpenCourtroom(1);
    EXPECT_TRUE(flow->defendants[1].activeOnStart[0]->ActiveSelf());
    EXPECT_FALSE(flow->defendants[0].activeOnStart[0]->ActiveSelf());
    EXPECT_TRUE(flow->defendants[1].anim->gameObject().ActiveSelf());
    EXPECT_FALSE(flow->defendants[0].anim->gameObject().ActiveSelf());
    // OpenCourtroom does not clear the events, so text shown in the very first frame counts too.
    // By now the announcement must have been shown once and hidden again.
    Advance(4.5);
    EXPECT_EQ(Texts("DefendantText"), std::vector<std::string>{"被告人: " + flow->defendants[1].name});
    EXPECT_FALSE(flow->defendantText->gameObject().ActiveSelf());
    Advance(0.55);  // the dock's last move began 0.5 s before the intro's end
    Vec3 dock = flow->defendantStand->transform().Position();
    EXPECT_NEAR(dock.x, flow->trialDefendantPos.x, 0.05);
    EXPECT_NEAR(dock.y, flow->trialDefendantPos.y, 0.05);
}

// The sentencing alone: its verdict text, the crosshair and explosion of a
// guilty verdict, the game-over prompt after a lost final trial, the court's
// stamp and cue of a won or lost case, and the story scene it loads; the
// screen is never cut to black, only closed by the transition's iris.
TEST_F(GameFlowManagerTest, SentencingReadsTheVerdictAndLoadsTheStory) {
    struct Case {
        int defendant;
        bool succeeded;
        const char* verdict;
        bool crosshair;
        bool gameOver;
        const char* nextScene;
    };
    // A win moves on one story and a loss replays the defendant's own: defendant 2 goes to Story_4
    // or back to Story_3. For defendant 3 winning means an innocent verdict, so the words are
    // swapped and there is no crosshair even on a loss.
    const Case cases[] = {
        {0, true, "终审判决: 有罪!", true, false, "Story_2"},  {0, false, "终审判决: 无罪!", false, true, "Story_1"},
        {2, true, "终审判决: 有罪!", true, false, "Story_4"},  {2, false, "终审判决: 无罪!", false, true, "Story_3"},
        {3, true, "终审判决: 无罪!", false, false, "Story_5"}, {3, false, "终审判决: 有罪!", false, true, "Story_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextScene + std::string(c.succeeded ? " won" : " lost"));
        GameFlowManager* flow = OpenForPhase(c.defendant);
        flow->StartSequence(flow->SentencingSequence(c.succeeded));
        // No frame has run since StartSequence, so the sequence must record this event before its
        // first wait.
        auto sentencing = Events("sentencing");
        ASSERT_EQ(sentencing.size(), 1u);
        EXPECT_NE(sentencing[0]->line.find(c.succeeded ? "\"succeeded\":true" : "\"succeeded\":false"),
                  std::string::npos);

        bool sawCrosshair = false;
        double summaryWaitedFrom = -1;
        float cutoff = SceneTransition::instance ? SceneTransition::instance->Cutoff() : 0, steepest = 0;
        bool loaded = RunUntil(
            [&] {
                // The predicate still runs when the courtroom has gone, and flow would then
                // dangle; the instance check has to come first.
                if (GameFlowManager::instance) sawCrosshair = sawCrosshair || flow->crossHairs->ActiveSelf();
                if (SceneManager::CurrentName() == "Main" && SceneTransition::instance) {
                    // Keeps the largest rise of the iris between two checks, which are one frame
                    // apart. A cut to black would show up as one big jump.
                    steepest = std::max(steepest, SceneTransition::instance->Cutoff() - cutoff);
                    cutoff = SceneTransition::instance->Cutoff();
                }
                // The prompt ignores a click that comes too early, so a new one is queued whenever
                // the last has played out, until the scene changes.
                if (c.gameOver && GameFlowManager::instance && !Texts("VerdictText").empty() &&
                    Texts("VerdictText").back() == "游戏结束了.单击尝试重新启动。" && input.Finished())
                    ClickSoon({0, 0});
                // A won case's summary waits for the player: pressed on only 2 s later.
                if (GameFlowManager::instance && flow->AwaitingSummaryPress()) {
                    if (summaryWaitedFrom < 0) summaryWaitedFrom = Time::GameTime();
                    if (Time::GameTime() > summaryWaitedFrom + 2 && input.Finished()) ClickSoon({0, 0});
                }
                return SceneManager::CurrentName() != "Main";
            },
            30);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(SceneManager::CurrentName(), c.nextScene);
        // The time stays at -1 unless the summary was seen waiting, so a lost case must never have
        // stopped there.
        EXPECT_EQ(summaryWaitedFrom >= 0, c.succeeded) << "a won case waits at its summary";
        if (c.succeeded) {
            EXPECT_GT(Time::GameTime(), summaryWaitedFrom + 2) << "until the press";
        }
        std::vector<std::string> verdicts = Texts("VerdictText");
        ASSERT_FALSE(verdicts.empty());
        EXPECT_EQ(verdicts.front(), c.verdict);
        EXPECT_EQ(verdicts.back(), c.gameOver ? "游戏结束了.单击尝试重新启动。" : c.verdict);
        EXPECT_EQ(sawCrosshair, c.crosshair);
        EXPECT_EQ(CountSound("explode"), c.crosshair ? 1 : 0);
        EXPECT_EQ(Texts("CaseWord"), std::vector<std::string>{c.succeeded ? "结案" : "败诉"});
        EXPECT_EQ(CountSound("case_won"), c.succeeded ? 1 : 0);
        EXPECT_EQ(CountSound("case_lost"), c.succeeded ? 0 : 1);
        // Allows twice the fade of one frame at 60 frames a second, which leaves room for rounding
        // but not for a jump.
        EXPECT_LE(steepest, SceneTransition::FADE_RATE * 2 / 60.0f) << "a cut to black";
        EXPECT_EQ(GameFlowManager::defendantIndex, c.defendant + (c.succeeded ? 1 : 0));
    }
}

TEST_F(GameFlowManagerTest, TheGameOverPromptIgnoresAnEarlyClick) {
    GameFlowManager* flow = OpenForPhase(0);
    flow->StartSequence(flow->SentencingSequence(false));
    // The second text is the game-over prompt; the first is the verdict.
    ASSERT_TRUE(RunUntil([&] { return Texts("VerdictText").size() == 2; }, 10));
    ClickSoon({0, 0});  // pressed and released within the first 0.25 s
    Advance(3);
    EXPECT_EQ(SceneManager::CurrentName(), "Main");
    ClickSoon({0, 0});
    Advance(1);
    EXPECT_EQ(SceneManager::CurrentName(), "Story_1");
}

TEST_F(GameFlowManagerTest, ALostDefendantSaysWhyAndIsRetriedFromItsFirstRoundWithoutStoryOrTutorial) {
    for (int defendant : {0, 2}) {
        SCOPED_TRACE(defendant);
        GameFlowManager* flow = OpenForPhase(defendant);
        AddJuror("farmer");
        AddJuror("nun");
        // Two jurors, 7 in cash and a count of 3 against 5 are set up so that the retry has
        // something to throw away. Afterwards the bench must be empty and the cash back at 3,
        // while the reason shown still quotes the 3 and the 5.
        CashManager::instance->SetCash(7);
        flow->trialSequencer->lastCounted = 3;
        flow->trialSequencer->lastRequired = 5;
        flow->StartSequence(flow->SentencingSequence(false));
        ASSERT_TRUE(RunUntil([&] { return flow->retryButton->gameObject().ActiveSelf(); }, 10));
        EXPECT_EQ(flow->lossReasonText->text, "终审计票：3/需要 5");
        Advance(0.5);
        ClickSoon(flow->retryButton->transform().Position().XY());
        // The scene is called Main before and after the retry, so its name cannot show the reload;
        // the recorded scene event can. From here on flow belongs to the old scene, and the new
        // manager is fetched through instance.
        ASSERT_TRUE(RunUntil([this] { return !Events("scene").empty(); }, 3));
        Frame();
        EXPECT_EQ(SceneManager::CurrentName(), "Main");
        EXPECT_EQ(GameFlowManager::defendantIndex, defendant);
        ASSERT_TRUE(GameFlowManager::instance);
        EXPECT_TRUE(GameFlowManager::retrying);
        EXPECT_TRUE(Bench().Jurors().empty());
        EXPECT_EQ(CashManager::instance->Cash(), 3);
        // The intro, then round 1's shop with a full offer and no prompt.
        BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
        ASSERT_TRUE(RunUntil([&] { return shop->buyableJurors.size() == 3; }, 20));
        EXPECT_EQ(GameFlowManager::instance->i, 0);
        for (auto& prompt : TutorialManager::instance->tutorialObjects) EXPECT_FALSE(prompt->ActiveSelf());
        events.clear();
    }
}

// A scripted player: it clicks buy buttons and the end button and drags
// jurors through the real cursor, as a person would.
class ScriptedRunTest : public GameFlowManagerTest {
protected:
    // Win buys guilty jurors that stay. The other plan shops in the same way until the last round,
    // then empties the bench so that the final trial is lost.
    enum class Plan { Win, SellEverythingInTheFinalShop };

    // Plays the first defendant from the intro to the loaded story scene.
    void PlayFirstDefendant(Plan plan) {
        GameFlowManager* flow = OpenCourtroom(0);
        // This plain plan buys only guilty jurors that stay and never rerolls
        // (but the tutorial may make it take an innocent one): modest
        // requirements, not the tuned ones, make its win certain.
        if (plan == Plan::Win) flow->defendants[0].guiltPhases = {1, 2, 2, 3, 3};
        // After an action the player rests for 0.6 s of game time, and also until the queued input
        // has finished. Without the rest it would decide again on a state its last click had not
        // yet changed, and might click the same button twice.
        double busyUntil = 0;
        bool finished = RunUntil(
            [&] {
                // Runs in every frame with a courtroom, even while the player rests, so a prompt
                // that shows briefly is still noted.
                if (GameFlowManager::instance) TrackPrompts();
                if (Time::GameTime() < busyUntil || !input.Finished() || !GameFlowManager::instance) return Loaded();
                if (Act(plan)) busyUntil = Time::GameTime() + 0.6;
                return Loaded();
            },
            400);
        ASSERT_TRUE(finished) << "the run did not reach a story scene";
    }
    // Any scene other than the courtroom counts as the end of the run; the tests then check which
    // one it was.
    static bool Loaded() { return SceneManager::CurrentName() != "Main"; }

    void TrackPrompts() {
        auto& prompts = TutorialManager::instance->tutorialObjects;
        // A prompt is noted the first time it is seen active, so one that stays up or comes back
        // does not appear twice in the order.
        for (int k = 0; k < int(prompts.size()); ++k)
            if (prompts[k]->ActiveSelf() && std::find(promptOrder.begin(), promptOrder.end(), k) == promptOrder.end())
                promptOrder.push_back(k);
    }
    static bool PromptShown(int k) { return TutorialManager::instance->tutorialObjects[k]->ActiveSelf(); }

    // One decision; true when it queued input.
    bool Act(Plan plan) {
        GameFlowManager* flow = GameFlowManager::instance.Get();
        // Two verdict texts mean the game-over prompt is up after a lost case; a won case waits at
        // its summary instead. Either needs a click, and the shop must not be looked at by then.
        if (Texts("VerdictText").size() >= 2 || flow->AwaitingSummaryPress()) {
            ClickSoon({0, 0});
            return true;
        }
        BuyPhaseSequencer* shop = flow->buyPhaseSequencer.Get();
        // Open, and its offer complete (the reroll is pressable only then).
        bool shopOpen = shop->uiParent->transform().LocalPosition().y > -0.01f && !shop->endedPhase &&
                        shop->rerollButton->CollisionEnabled();
        if (!shopOpen) return false;
        // While prompt 3 is up the player answers with a drag and nothing else, so this comes
        // before buying and ending.
        if (PromptShown(3)) return DragRightmostToTheFront();
        // Prompts 0 and 2 are answered by a purchase. The end button may be hidden then, so its
        // absence does not stop the player here.
        bool mustBuy = PromptShown(0) || PromptShown(2);
        bool endShown = shop->endPhaseButton->gameObject().ActiveSelf() && shop->endPhaseButton->CollisionEnabled();
        if (!mustBuy && !endShown) return false;
        // Rounds count from 0, so 4 is the fifth and last shop.
        bool finalShop = flow->i == 4;
        if (plan == Plan::SellEverythingInTheFinalShop && finalShop) {
            // Sells one juror per decision. When none is left to sell, control falls through to
            // the end button.
            if (SellOne()) return true;
        } else if (Buy(shop, plan, mustBuy)) {
            return true;
        }
        if (!endShown) return false;
        ClickSoon(shop->endPhaseButton->transform().Position().XY());
        return true;
    }

    // Takes the first affordable guilty juror that does not die. With anyJuror, the first
    // affordable one of any kind is kept as a fallback: with 3 in cash and offers of an innocent
    // at 2 and then a guilty at 3, the innocent is noted first and the guilty one replaces it.
    // False means nothing was clicked, and the caller may end the shop.
    bool Buy(BuyPhaseSequencer* shop, Plan plan, bool anyJuror) {
        // Stops at seven seated jurors, before looking at the offer.
        if (Bench().Jurors().size() >= 7) return false;
        int cash = CashManager::instance->Cash();
        JurorInteractable* pick = nullptr;
        for (auto& juror : shop->buyableJurors) {
            if (!juror || !juror->gameObject().ActiveSelf() || juror->Data().cost() > cash) continue;
            // A juror that cannot be sold would stay on the bench in the final shop and could
            // still vote, so the losing plan never buys one, not even for a prompt.
            if (plan == Plan::SellEverythingInTheFinalShop && juror->Data().special == SpecialTrait::CantSell) continue;
            bool dies =
                juror->Data().special == SpecialTrait::Dies || juror->Data().special == SpecialTrait::DiesAlways;
            if (juror->Data().disposition == Disposition::Guilty && !dies) {
                pick = juror.Get();
                break;
            }
            if (anyJuror && !pick) pick = juror.Get();
        }
        if (!pick) return false;
        ClickSoon(pick->buyButton->transform().Position().XY());
        return true;
    }

    bool DragRightmostToTheFront() {
        auto& jurors = Bench().Jurors();
        if (jurors.size() < 2) return false;
        // Grabs the last juror 0.8 above its position and drops it 1.5 to the left of the first,
        // so that it lands in front of the whole bench. With fewer than two jurors there is no
        // order to change.
        Vec2 from = jurors.back()->transform().Position().XY() + Vec2{0, 0.8f};
        Vec2 to = jurors.front()->transform().Position().XY() + Vec2{-1.5f, 0.8f};
        input.Drag(Time::GameTime() + 0.05, from, to, 0.4);
        return true;
    }

    // Returns after the first juror it can sell, since a sale may change the list this loop walks
    // through.
    bool SellOne() {
        for (auto& juror : Bench().Jurors()) {
            if (!juror || juror->Data().special == SpecialTrait::CantSell) continue;
            Vec2 from = juror->transform().Position().XY() + Vec2{0, 0.8f};
            input.Drag(Time::GameTime() + 0.05, from, SellArea::instance->transform().Position().XY(), 0.4);
            return true;
        }
        return false;
    }

    std::vector<int> promptOrder;
};

TEST_F(ScriptedRunTest, TheFirstDefendantWonLeadsToTheNextStory) {
    PlayFirstDefendant(Plan::Win);
    EXPECT_EQ(SceneManager::CurrentName(), "Story_2");
    EXPECT_EQ(GameFlowManager::defendantIndex, 1);
    // All five tutorial prompts must have appeared, in index order.
    EXPECT_EQ(promptOrder, (std::vector<int>{0, 1, 2, 3, 4}));

    auto trials = Events("trial");
    // The size is asserted first because the loop and the check on the last trial index up to 4.
    ASSERT_EQ(trials.size(), 5u);
    for (int round = 0; round < 5; ++round) {
        EXPECT_NE(trials[round]->line.find("\"round\":" + std::to_string(round)), std::string::npos);
        EXPECT_NE(trials[round]->line.find(round == 4 ? "\"lastTrial\":true" : "\"lastTrial\":false"),
                  std::string::npos);
    }
    EXPECT_NE(trials[4]->line.find("\"success\":true"), std::string::npos) << trials[4]->line;
    EXPECT_EQ(Texts("TrialDetail").size(), 5u);  // five shops
    EXPECT_EQ(CountSound("metal_tap"), 5);       // five meta phases
    auto sentencing = Events("sentencing");
    ASSERT_EQ(sentencing.size(), 1u);
    EXPECT_NE(sentencing[0]->line.find("\"defendant\":0,\"succeeded\":true"), std::string::npos);
}

// The collection counts what the player bought and what won the case.
TEST_F(ScriptedRunTest, TheProfileCountsTheBoughtJurorsAndTheWonCase) {
    // Starts from an empty profile so the totals below belong to this run alone; the same call at
    // the end keeps them out of later tests.
    Profile::Load(std::nullopt);
    PlayFirstDefendant(Plan::Win);
    const ProfileData& profile = Profile::Current();
    EXPECT_EQ(profile.defendantsWon, 1);
    EXPECT_EQ(profile.defendantsLost, 0);
    int successes = 0;
    for (const auto* trial : Events("trial")) successes += trial->line.find("\"success\":true") != std::string::npos;
    ASSERT_EQ(profile.bestRounds.size(), 1u);
    // The best result of a first attempt is simply the number of its trials that succeeded.
    EXPECT_EQ(profile.bestRounds[0], successes);
    // This plan never rerolls: every fall of the cash is one purchase.
    int purchases = 0, before = -1;
    // Cash of 3, 1, 4, 2 falls twice, so it counts two purchases; the rise to 4 is ignored. The -1
    // makes the first value a starting point and not a fall.
    for (const auto* cash : Events("cash")) {
        // The 7 skips the characters of "cash": with its quotes and colon, and stoi stops at the
        // first character after the number.
        const int now = std::stoi(cash->line.substr(cash->line.find("\"cash\":") + 7));
        purchases += before >= 0 && now < before;
        before = now;
    }
    int bought = 0;
    for (const auto& [id, juror] : profile.jurors) bought += juror.bought;
    EXPECT_EQ(bought, purchases);
    EXPECT_GE(bought, 5);
    const std::string& last = Events("trial").back()->line;
    for (const auto& [id, juror] : profile.jurors) {
        // A won case is credited to the types seated at the last trial. One bought but gone by
        // then keeps its purchases and has no win.
        const bool seated = last.find("\"juror\":\"" + id + "\"") != std::string::npos;
        EXPECT_EQ(juror.casesWon, seated ? 1 : 0) << id;
        EXPECT_GE(juror.bought, 1) << id;
    }

    // The collection shows those numbers under each bought type, and hides every other type's card.
    LoadScene("Collection");
    Frames(2);
    JurorCollection* collection = World::FindObjectOfType<JurorCollection>();
    ASSERT_NE(collection, nullptr);
    std::vector<std::string> countsShown;
    int hidden = 0, cards = 0;
    for (int page = 0; page < collection->PageCount(); ++page) {
        collection->ShowPage(page);
        // One frame after turning the page lets its objects be in place before they are counted.
        Frames(1);
        for (GameObject* object : World::Objects()) {
            hidden += object->Name() == "HiddenCard";
            cards += object->Name() == "JurorCard";
            if (object->Name() == "CollectionCounts")
                countsShown.push_back(object->transform().Find("Text")->gameObject().GetComponent<TextRenderer>()->text);
        }
    }
    std::vector<std::string> countsWanted;
    for (const auto& [id, juror] : profile.jurors) countsWanted.push_back(CollectionText::Counts(juror));
    // Cards follow the collection's page order and the profile has its own, so both lists are
    // sorted before they are compared.
    std::sort(countsShown.begin(), countsShown.end());
    std::sort(countsWanted.begin(), countsWanted.end());
    EXPECT_EQ(countsShown, countsWanted);
    EXPECT_EQ(cards, int(profile.jurors.size()));
    // Each type in the roster must show as exactly one card, open or hidden, over all the pages.
    EXPECT_EQ(hidden + cards, int(JurorRosterModule::Roster()->Types().size()));
    Profile::Load(std::nullopt);
}

// With the bench sold off before the fifth trial the case is lost, so the index stays at 0 and
// Story_1 comes again.
TEST_F(ScriptedRunTest, TheFirstDefendantLostReplaysItsStory) {
    PlayFirstDefendant(Plan::SellEverythingInTheFinalShop);
    EXPECT_EQ(SceneManager::CurrentName(), "Story_1");
    EXPECT_EQ(GameFlowManager::defendantIndex, 0);
    auto trials = Events("trial");
    ASSERT_EQ(trials.size(), 5u);
    EXPECT_NE(trials[4]->line.find("\"success\":false"), std::string::npos) << trials[4]->line;
}
