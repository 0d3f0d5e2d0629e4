#pragma once
// A built-in player. Once a frame, when its last act has played out, it
// looks at the scene as a person would — which buttons, jurors, prompts and
// texts are there and where — and queues the next act on its own input
// script: presses, drags and keys at world points, which reach the game
// through the real input path like any other pointer.
//
// Outside the shop every player does the same: it presses the start button,
// presses on the title once it listens, holds space through the intro, and
// presses through the story lines and the game-over prompt. In the shop it
// does what a tutorial prompt asks; the rest is up to the kind of player.
#include <optional>
#include <string>
#include "engine/base/Math.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Object.h"
#include "game/autoplay/Patience.h"

class IntroScene;
class StartScreen;
class StoryScene;
class StrtGameBtn;
struct ShopView;

class AutoPlayer {
public:
    // Pause after an act before looking again, so the scene has answered it.
    static constexpr double SETTLE_SECONDS = 0.5;
    static constexpr double DRAG_SECONDS = 0.4;
    // A dragged juror rests this long where it is dropped, so the bench takes its place.
    static constexpr double DROP_HOLD_SECONDS = 0.25;
    // A reordered juror is dropped this far past the seat it goes to.
    static constexpr float DROP_OVERSHOOT = 0.3f;
    // The prompt after a lost defendant ignores presses this long.
    static constexpr double GAME_OVER_PAUSE = 0.35;
    // A won case's summary is read this long before the press that goes on.
    static constexpr double SUMMARY_PAUSE = 1.5;

    virtual ~AutoPlayer() = default;

    // The source to add to Input; it must outlive its use there.
    InputScript& Script() { return script; }
    // Every act as key presses through the keyboard focus, never the pointer.
    void SetKeysOnly(bool on) { keysOnly = on; }
    // Looks at the finished frame and queues the next act, if it is time for one.
    void Think();
    // True once the game stopped reacting to the player (see Patience); it
    // then acts no more.
    bool GaveUp() const { return !giveUpReason.empty(); }
    const std::string& GiveUpReason() const { return giveUpReason; }

protected:
    // The shop when no prompt asks for anything.
    virtual void PlayShop(const ShopView& view) = 0;
    // The offered juror to buy when a prompt asks for one; -1 for none.
    virtual int ChoosePromptedBuy(const ShopView& view) = 0;
    // A new scene has loaded (also a new visit of the same scene).
    virtual void OnSceneStarted() {}

    // The first offered juror the cash pays for; -1 for none.
    static int FirstAffordable(const ShopView& view);

    void Click(Vec2 at);
    void PressAndHold(Vec2 at, double seconds);
    void Drag(Vec2 from, Vec2 to);
    void Buy(const ShopView& view, int slot);
    void Sell(const ShopView& view, int seat);
    // Drags the juror at seat `from` so that it ends up at seat `to`.
    void Reorder(const ShopView& view, int from, int to);
    void Reroll(const ShopView& view);
    void EndPhase(const ShopView& view);

private:
    // An act the keys carry out over several looks at the scene: focus what
    // is at `at` (Tab by Tab), press it, and for a picked-up juror carry it.
    struct KeyAct {
        enum class Then { Tap, Hold, CarrySeats, CarryToSell };
        enum class Stage { Focus, Press, Carry, Drop };
        Vec2 at;
        Then then = Then::Tap;
        double holdSeconds = 0;
        int seats = 0;  // CarrySeats: how many, right positive
        Stage stage = Stage::Focus;
        int tabs = 0;
    };
    // Goes on with the act under way; false when there is none.
    bool ContinueKeyAct();
    void StartKeyAct(KeyAct act);
    void TapKey(::Key key, double settle);

    void NoticeSceneChange();
    bool PressStartButton();
    bool PressTitle();
    bool HoldSpaceThroughIntro();
    bool PressThroughStory();
    bool PressGameOverPrompt();
    bool PressOnFromTheSummary();
    bool ShopWhenOpen();
    void HoldKey(::Key key, bool down);
    // Where the game stands, in words: the scene and the last shop seen.
    // Where the game has got to, as the patience sees it; written into one
    // reused buffer, since it is asked every frame.
    const std::string& Milestone();
    std::string milestoneText;

    // What the scene is made of, looked up once when it loads.
    Ref<StrtGameBtn> startButton;
    Ref<StartScreen> title;
    Ref<IntroScene> intro;
    Ref<StoryScene> story;

    InputScript script;
    bool keysOnly = false;
    std::optional<KeyAct> keyAct;
    double busyUntil = 0;
    double sceneLoadedAt = -1;
    double gameOverSeenAt = -1;
    double summarySeenAt = -1;
    bool spaceHeld = false;
    std::string shopSeen;  // the round and prompt of the last shop seen in this scene
    Patience patience;
    std::string giveUpReason;
};
