/*
 * Drives everything visible and audible about one juror: the body animator, a gesture overlay, the
 * hands, the vote bubbles and the forecast words. The dragging look is polled each frame from the
 * draggable, while the rest changes when other code calls in. Triggers go to the body and the
 * overlay together, and the frame update puts the overlay away once its gesture has played. The
 * component references are tested before use, so a juror without one of these parts skips that
 * effect.
 */
#include "game/jury/JurorAnimController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/interaction/DraggableInteractable.h"

REGISTER_COMPONENT(JurorAnimController);

namespace {
constexpr const char* DRAGGING_LAYER = "Cursor";
constexpr const char* RESTING_LAYER = "Default";
constexpr Color UNCERTAIN_FILL_COLOR{0.5f, 0.5f, 0.5f, 1};
const TextKey FORECAST_GUILTY{"forecast.guilty"};
const TextKey FORECAST_INNOCENT{"forecast.innocent"};
const TextKey FORECAST_NONE{"forecast.none"};
// Deeper than the bubble's pale fills, so the words read on the wall.
constexpr Color FORECAST_GUILTY_COLOR{0.85f, 0.27f, 0.24f, 1};
constexpr Color FORECAST_INNOCENT_COLOR{0.42f, 0.66f, 0.95f, 1};
constexpr Color FORECAST_NONE_COLOR{0.78f, 0.74f, 0.68f, 1};
}  // namespace

void JurorAnimController::Reflect(Reflector& r) {
    r.Field("draggable", draggable);
    r.Field("anim", anim);
    r.Field("holdingAudioSource", holdingAudioSource);
    r.Field("sortingGroup", sortingGroup);
    r.Field("leftHand", leftHand);
    r.Field("rightHand", rightHand);
    r.Field("topBubble", topBubble);
    r.Field("bottomBubble", bottomBubble);
    r.Field("topBubbleFill", topBubbleFill);
    r.Field("bottomBubbleFill", bottomBubbleFill);
    r.Field("bubbleLetter", bubbleLetter);
    r.Field("innocentLetterSprite", innocentLetterSprite);
    r.Field("guiltyLetterSprite", guiltyLetterSprite);
    r.Field("uncertainLetterSprite", uncertainLetterSprite);
    r.Field("guiltyFillColor", guiltyFillColor);
    r.Field("innocentFillColor", innocentFillColor);
    r.Field("leftHandSprite", leftHandSprite);
    r.Field("rightHandSprite", rightHandSprite);
    r.Field("gestureAnim", gestureAnim);
    r.Field("forecastText", forecastText);
}

::SortingGroup* JurorAnimController::SortingGroup() const { return sortingGroup.Get(); }

void JurorAnimController::ManagedInitialize() {
    // A juror is not held when it is made; its held sound waits for a drag.
    if (auto* source = holdingAudioSource.Get()) source->SetEnabled(false);
    SetHandSprite(leftHand.Get(), leftHandSprite);
    SetHandSprite(rightHand.Get(), rightHandSprite);
}

void JurorAnimController::ManagedUpdate() {
    // One flag feeds the animator, the layer and the sound, so they switch in the same frame.
    // Without a draggable the juror counts as resting.
    bool dragged = draggable && draggable->BeingDragged();
    if (auto* animator = anim.Get()) animator->SetBool("dragging", dragged);
    // This sets just the layer; BenchArea sets the order within it on the same group.
    if (auto* group = sortingGroup.Get()) group->sortingLayerName = dragged ? DRAGGING_LAYER : RESTING_LAYER;
    if (auto* source = holdingAudioSource.Get()) source->SetEnabled(dragged);
    HideFinishedGesture();
}

void JurorAnimController::SetLook(std::string_view look) {
    auto* animator = anim.Get();
    if (!animator) return;
    // An unknown look keeps the controller the animator already has.
    if (const AnimatorController* controller = AnimatorControllers::Find(look)) animator->SetController(controller);
}

void JurorAnimController::SetHandsShown(bool shown) {
    if (leftHand) leftHand->SetActive(shown);
    if (rightHand) rightHand->SetActive(shown);
}

// The same name is sent to both animators; the overlay ignores names it has no state for.
void JurorAnimController::SetTrigger(std::string_view trigger) {
    if (auto* animator = anim.Get()) animator->SetTrigger(trigger);
    PlayGesture(trigger);
}

void JurorAnimController::PlayGesture(std::string_view trigger) {
    Animator* overlay = gestureAnim.Get();
    // A negative index means the overlay has no such state. Returning here leaves a gesture that
    // is already playing undisturbed.
    if (!overlay || !overlay->controller || overlay->controller->FindState(trigger) < 0) return;
    // HideFinishedGesture switches the object off after each gesture, so it has to be switched on
    // again before playing.
    overlay->gameObject().SetActive(true);
    overlay->Play(trigger);
}

void JurorAnimController::HideFinishedGesture() {
    Animator* overlay = gestureAnim.Get();
    // A normalized time of 1 is the end of the first pass, so even a looping state is shown once.
    if (overlay && overlay->gameObject().ActiveSelf() && overlay->NormalizedTime() >= 1)
        overlay->gameObject().SetActive(false);
}

void JurorAnimController::SetHandSprite(GameObject* hand, const Sprite* sprite) {
    // Without a sprite the hand keeps the picture it already has.
    if (!hand || !sprite) return;
    if (auto* renderer = hand->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

// A coroutine that the caller awaits for the whole performance: the optional deliberation, then
// the vote.
Sequence JurorAnimController::VoteAnimationSequence(Disposition vote, bool deliberate) {
    if (deliberate) {
        SetTrigger("deliberate");
        co_await Wait(DELIBERATE_DURATION);
    }
    if (vote == Disposition::Innocent)
        SetTrigger("voteinnocent");
    else if (vote == Disposition::Guilty)
        SetTrigger("voteguilty");
    // Waited for whatever the vote, so an Uncertain or None vote triggers no gesture but takes the
    // same time.
    co_await Wait(VOTE_DURATION);
}

void JurorAnimController::SetDispositionShown(bool shown, bool immediate) {
    Vec3 target = shown ? Vec3{1, 1, 1} : Vec3{0, 0, 0};
    // The immediate form sets the scale even if the state is unchanged. The animated form acts on
    // a change alone, so repeating the same call does not restart the pop.
    if (immediate) {
        if (bottomBubble) bottomBubble->transform().SetLocalScale(target);
        if (topBubble) topBubble->transform().SetLocalScale(target);
    } else if (shown != dispositionShown) {
        TweenOptions pop;
        // Growing slows towards full size and shrinking speeds up towards nothing.
        pop.curve = shown ? &Curves::EaseOut() : &Curves::EaseIn();
        if (topBubble) Tween::Scale(topBubble.Get(), target, BUBBLE_POP_DURATION, pop);
        if (bottomBubble) Tween::Scale(bottomBubble.Get(), target, BUBBLE_POP_DURATION, pop);
    }
    dispositionShown = shown;
}

void JurorAnimController::ShowDispositionType(Disposition disposition) {
    const Sprite* letter = nullptr;
    Color letterColor, fillColor;
    // The letter takes the opposite side's fill colour to stand out: a guilty bubble carries a
    // letter in the innocent colour and the reverse. Uncertain has no opposite and puts the
    // innocent colour on grey.
    switch (disposition) {
        case Disposition::Guilty:
            letter = guiltyLetterSprite, letterColor = innocentFillColor, fillColor = guiltyFillColor;
            break;
        case Disposition::Innocent:
            letter = innocentLetterSprite, letterColor = guiltyFillColor, fillColor = innocentFillColor;
            break;
        case Disposition::Uncertain:
            letter = uncertainLetterSprite, letterColor = innocentFillColor, fillColor = UNCERTAIN_FILL_COLOR;
            break;
        // Returns before anything is written, so the bubble keeps its last letter and colours.
        case Disposition::None: return;
    }
    if (auto* renderer = bubbleLetter.Get()) {
        renderer->sprite = letter;
        renderer->color = letterColor;
    }
    if (auto* fill = topBubbleFill.Get()) fill->color = fillColor;
    if (auto* fill = bottomBubbleFill.Get()) fill->color = fillColor;
}

void JurorAnimController::ShowForecast(Disposition outcome, int votes) {
    TextRenderer* label = forecastText.Get();
    if (!label) return;
    // Undoes HideForecast, which switches off the label's whole object.
    label->gameObject().SetActive(true);
    // No outcome and no votes read the same: a forecast of Guilty with 0 votes shows the neutral
    // words.
    if (outcome == Disposition::None || votes <= 0) {
        label->Compose([] { return FORECAST_NONE.Get(); });
        label->color = FORECAST_NONE_COLOR;
        return;
    }
    bool guilty = outcome == Disposition::Guilty;
    // Both values are captured by copy, so the function stays valid after this call returns. Three
    // votes put a 3 straight after the words.
    label->Compose(
        [guilty, votes] { return (guilty ? FORECAST_GUILTY : FORECAST_INNOCENT).Get() + std::to_string(votes); });
    label->color = guilty ? FORECAST_GUILTY_COLOR : FORECAST_INNOCENT_COLOR;
}

void JurorAnimController::HideForecast() {
    if (TextRenderer* label = forecastText.Get()) label->gameObject().SetActive(false);
}
