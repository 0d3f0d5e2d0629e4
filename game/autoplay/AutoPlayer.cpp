#include "game/autoplay/AutoPlayer.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include "engine/assets/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/time/Time.h"
#include "game/autoplay/ShopView.h"
#include "game/focus/KeyboardFocus.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/GameFlowManager.h"
#include "game/host/StrtGameBtn.h"
#include "game/interaction/Interactable.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/StartScreen.h"
#include "game/scenes/StoryScene.h"

namespace {
// Loads happen whole frames apart, far more than a float's drift over hours.
constexpr double SAME_LOAD_TOLERANCE = 0.005;
// Presses come a little after the moment a screen starts listening.
constexpr double LISTEN_MARGIN = 0.1;
// A story line checks for a held button only after a pause; a press held
// this long is seen whatever the pause.
constexpr double STORY_PRESS_SECONDS = 0.2;
// Tutorial prompts, by index, that the player must obey.
constexpr int PROMPT_BUY_FIRST = 0;
constexpr int PROMPT_BUY_SECOND = 2;
constexpr int PROMPT_PUT_ANOTHER_FIRST = 3;
// After a key that moves the focus or a carried juror: long enough for the scene to show it.
constexpr double KEY_SETTLE_SECONDS = 0.1;

template <class T>
Ref<T> Find() {
    return Ref<T>(World::FindObjectOfType<T>());
}

// Found in the scene and still doing its work.
template <class T>
T* Working(const Ref<T>& part) {
    T* found = part.Get();
    return found && found->IsActiveAndEnabled() ? found : nullptr;
}
}  // namespace

void AutoPlayer::Think() {
    if (GaveUp()) return;
    NoticeSceneChange();
    patience.See(Milestone(), Time::GameTime());
    if (patience.Exhausted(Time::GameTime())) {
        giveUpReason = patience.Reason(Time::GameTime());
        return;
    }
    if (!script.Finished() || Time::GameTime() < busyUntil) return;
    if (ContinueKeyAct()) return;
    PressStartButton() || PressTitle() || HoldSpaceThroughIntro() || PressThroughStory() || PressGameOverPrompt() ||
        PressOnFromTheSummary() || ShopWhenOpen();
}

void AutoPlayer::NoticeSceneChange() {
    // The time since the load is a float: the load time it gives drifts a little from frame to frame.
    double loadedAt = Time::GameTime() - Time::TimeSinceLevelLoad();
    if (std::fabs(loadedAt - sceneLoadedAt) < SAME_LOAD_TOLERANCE) return;
    sceneLoadedAt = loadedAt;
    gameOverSeenAt = -1;
    summarySeenAt = -1;
    busyUntil = 0;
    keyAct.reset();
    shopSeen.clear();
    if (spaceHeld) HoldKey(Key::Space, false);
    startButton = Find<StrtGameBtn>();
    title = Find<StartScreen>();
    intro = Find<IntroScene>();
    story = Find<StoryScene>();
    OnSceneStarted();
}

bool AutoPlayer::PressStartButton() {
    StrtGameBtn* button = Working(startButton);
    auto* collider = button ? button->GetComponent<BoxCollider2D>() : nullptr;
    if (!collider) return false;
    Click(collider->Bounds().Center());
    return true;
}

bool AutoPlayer::PressTitle() {
    if (!Working(title)) return false;
    if (Time::TimeSinceLevelLoad() > StartScreen::IGNORE_INPUT_SECONDS + LISTEN_MARGIN) Click({0, 0});
    return true;
}

bool AutoPlayer::HoldSpaceThroughIntro() {
    if (!Working(intro)) return false;
    if (!spaceHeld) HoldKey(Key::Space, true);
    return true;
}

bool AutoPlayer::PressThroughStory() {
    StoryScene* shown = Working(story);
    if (!shown) return false;
    // The last story waits for a press after its lines, with nothing shown.
    bool lineShown = shown->text && shown->text->gameObject().ActiveInHierarchy();
    if (lineShown || shown->final) PressAndHold({0, 0}, STORY_PRESS_SECONDS);
    return true;
}

bool AutoPlayer::PressGameOverPrompt() {
    GameFlowManager* flow = GameFlowManager::instance.Get();
    TextRenderer* verdict = flow ? flow->finalVerdictText.Get() : nullptr;
    const bool prompt =
        verdict && (verdict->text == FlowTexts::GAME_OVER.Get() || verdict->text == FlowTexts::DAILY_OVER.Get());
    if (!prompt || !verdict->gameObject().ActiveInHierarchy()) return false;
    if (gameOverSeenAt < 0) gameOverSeenAt = Time::GameTime();
    if (Time::GameTime() < gameOverSeenAt + GAME_OVER_PAUSE) return true;
    // Retry the defendant when the screen offers it, else restart as the prompt says.
    Interactable* retry = Working(Ref<Interactable>(flow->retryButton));
    auto* collider = retry && retry->gameObject().ActiveInHierarchy() ? retry->GetComponent<BoxCollider2D>() : nullptr;
    Click(collider ? collider->Bounds().Center() : Vec2{0, 0});
    return true;
}

bool AutoPlayer::PressOnFromTheSummary() {
    GameFlowManager* flow = GameFlowManager::instance.Get();
    if (!flow || !flow->AwaitingSummaryPress()) return false;
    if (summarySeenAt < 0) summarySeenAt = Time::GameTime();
    if (Time::GameTime() < summarySeenAt + SUMMARY_PAUSE) return true;
    summarySeenAt = -1;
    TextRenderer* summary = flow->summaryText.Get();
    Click(summary ? summary->transform().Position().XY() : Vec2{0, 0});
    return true;
}

bool AutoPlayer::ShopWhenOpen() {
    std::optional<ShopView> view = ShopView::Look();
    if (!view) return false;
    shopSeen = fmt::format(", the shop of round {}", view->round + 1);
    if (view->prompt >= 0) shopSeen += fmt::format(" with tutorial prompt {}", view->prompt);
    patience.See(Milestone(), Time::GameTime());
    if (view->prompt == PROMPT_BUY_FIRST || view->prompt == PROMPT_BUY_SECOND) {
        int slot = ChoosePromptedBuy(*view);
        if (slot >= 0) Buy(*view, slot);
    } else if (view->prompt == PROMPT_PUT_ANOTHER_FIRST && view->promptedLead > 0) {
        // The juror the prompt names goes to the far left.
        Reorder(*view, view->promptedLead, 0);
    } else if (view->prompt == PROMPT_PUT_ANOTHER_FIRST && !view->endPhase && view->bench.size() >= 2) {
        // The first juror steps one seat right: a short drag that lands
        // however long the bench (the last one dragged to the front of a
        // long bench fell one seat short).
        Reorder(*view, 0, 1);
    } else {
        PlayShop(*view);
    }
    return true;
}

const std::string& AutoPlayer::Milestone() {
    milestoneText.clear();
    fmt::format_to(std::back_inserter(milestoneText), "scene \"{}\" (loaded at {:.1f} s){}", SceneManager::CurrentName(),
                   std::max(0.0, sceneLoadedAt), shopSeen);
    return milestoneText;
}

void AutoPlayer::HoldKey(::Key key, bool down) {
    patience.Acted();
    script.Key(Time::GameTime(), key, down);
    if (key == Key::Space) spaceHeld = down;
}

int AutoPlayer::FirstAffordable(const ShopView& view) {
    for (size_t slot = 0; slot < view.offer.size(); ++slot)
        if (view.offer[slot].type->cost() <= view.cash) return int(slot);
    return -1;
}

void AutoPlayer::Click(Vec2 at) {
    if (keysOnly) return StartKeyAct({.at = at});
    patience.Acted();
    double now = Time::GameTime();
    script.Click(now, at);
    busyUntil = std::max(busyUntil, now + SETTLE_SECONDS);
}

void AutoPlayer::PressAndHold(Vec2 at, double seconds) {
    if (keysOnly) return StartKeyAct({.at = at, .then = KeyAct::Then::Hold, .holdSeconds = seconds});
    patience.Acted();
    double now = Time::GameTime();
    script.Press(now, at);
    script.Release(now + seconds, at);
    busyUntil = std::max(busyUntil, now + seconds + SETTLE_SECONDS);
}

void AutoPlayer::Drag(Vec2 from, Vec2 to) {
    patience.Acted();
    double now = Time::GameTime();
    script.Press(now, from);
    int steps = std::max(1, int(DRAG_SECONDS / InputScript::DRAG_STEP));
    for (int k = 1; k <= steps; ++k) {
        float f = float(k) / float(steps);
        script.Move(now + DRAG_SECONDS * f, from + (to - from) * f);
    }
    double release = now + DRAG_SECONDS + DROP_HOLD_SECONDS;
    script.Release(release, to);
    busyUntil = std::max(busyUntil, release + SETTLE_SECONDS);
}

void AutoPlayer::Buy(const ShopView& view, int slot) {
    if (slot >= 0 && slot < int(view.offer.size())) Click(view.offer[size_t(slot)].point);
}

void AutoPlayer::Sell(const ShopView& view, int seat) {
    if (!view.sellArea || seat < 0 || seat >= int(view.bench.size())) return;
    if (keysOnly) return StartKeyAct({.at = view.bench[size_t(seat)].point, .then = KeyAct::Then::CarryToSell});
    Drag(view.bench[size_t(seat)].point, *view.sellArea);
}

void AutoPlayer::Reorder(const ShopView& view, int from, int to) {
    int seats = int(view.bench.size());
    if (from < 0 || from >= seats || to < 0 || to >= seats || from == to) return;
    if (keysOnly)
        return StartKeyAct({.at = view.bench[size_t(from)].point, .then = KeyAct::Then::CarrySeats, .seats = to - from});
    Vec2 start = view.bench[size_t(from)].point;
    // Onto the juror now sitting in the wanted seat, a little past it, so
    // the dragged juror lands on the far side of it.
    float x = view.bench[size_t(to)].point.x + (to < from ? -DROP_OVERSHOOT : DROP_OVERSHOOT);
    Drag(start, {x, start.y});
}

void AutoPlayer::Reroll(const ShopView& view) {
    if (view.reroll) Click(*view.reroll);
}

void AutoPlayer::EndPhase(const ShopView& view) {
    if (view.endPhase) Click(*view.endPhase);
}

void AutoPlayer::StartKeyAct(KeyAct act) {
    // One act, however many keys it takes.
    patience.Acted();
    keyAct = act;
    ContinueKeyAct();
}

void AutoPlayer::TapKey(::Key key, double settle) {
    const double now = Time::GameTime();
    // Input lets the key up a frame after it went down.
    script.Key(now, key, true);
    script.Key(now, key, false);
    busyUntil = std::max(busyUntil, now + settle);
}

bool AutoPlayer::ContinueKeyAct() {
    if (!keyAct) return false;
    KeyAct& act = *keyAct;
    const double now = Time::GameTime();
    switch (act.stage) {
        case KeyAct::Stage::Focus: {
            const std::vector<FocusTarget> targets = KeyboardFocus::Targets();
            const FocusTarget* wanted = KeyboardFocus::TargetPressedAt(targets, act.at);
            // Nothing there (a screen that takes a press anywhere), or focused: press.
            if (!wanted || (KeyboardFocus::Shown() && KeyboardFocus::Focused() == wanted->owner.Get())) {
                act.stage = KeyAct::Stage::Press;
                return ContinueKeyAct();
            }
            // Once round every target and more: the point is not to be reached.
            if (++act.tabs > int(targets.size()) + 2) {
                keyAct.reset();
                return false;
            }
            TapKey(Key::Tab, KEY_SETTLE_SECONDS);
            return true;
        }
        case KeyAct::Stage::Press:
            if (act.then == KeyAct::Then::Hold) {
                script.Key(now, Key::Return, true);
                script.Key(now + act.holdSeconds, Key::Return, false);
                busyUntil = std::max(busyUntil, now + act.holdSeconds + SETTLE_SECONDS);
                keyAct.reset();
                return true;
            }
            if (act.then == KeyAct::Then::Tap) {
                TapKey(Key::Return, SETTLE_SECONDS);
                keyAct.reset();
                return true;
            }
            TapKey(Key::Return, KEY_SETTLE_SECONDS);
            act.stage = KeyAct::Stage::Carry;
            return true;
        case KeyAct::Stage::Carry:
            if (!KeyboardFocus::Carrying()) {  // nothing was picked up
                keyAct.reset();
                return false;
            }
            if (act.then == KeyAct::Then::CarryToSell) {
                TapKey(Key::Down, KEY_SETTLE_SECONDS);
                act.stage = KeyAct::Stage::Drop;
                return true;
            }
            if (act.seats != 0) {
                TapKey(act.seats < 0 ? Key::Left : Key::Right, KEY_SETTLE_SECONDS);
                act.seats += act.seats < 0 ? 1 : -1;
                return true;
            }
            act.stage = KeyAct::Stage::Drop;
            return ContinueKeyAct();
        case KeyAct::Stage::Drop:
            TapKey(Key::Return, SETTLE_SECONDS);
            keyAct.reset();
            return true;
    }
    return false;
}
