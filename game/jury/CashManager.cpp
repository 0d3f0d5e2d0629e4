/*
 * Holds the cash amount and plays each adjustment on the counter. The amount itself changes at
 * once, so rules that read Cash see it immediately, while the text and sound wait for the end of
 * the squash. Initialising goes through the same path with sound held back.
 */
#include "game/jury/CashManager.h"
#include <algorithm>
#include <string>
#include "engine/base/Trace.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"
#include "game/core/CustomCoroutine.h"
#include "game/jury/Economy.h"

REGISTER_COMPONENT(CashManager);

namespace {
constexpr Vec3 SQUASHED_SCALE{0.75f, 0.75f, 1};
constexpr Vec3 REST_SCALE{1, 1, 1};
constexpr float SQUASH_DURATION = 0.1f;
constexpr float BLINK_INTERVAL = 0.1f;
constexpr int BLINK_ITERATIONS = 4;

TweenOptions Squash() {
    TweenOptions options;
    options.curve = &Curves::EaseInOut();
    return options;
}
}  // namespace

void CashManager::Reflect(Reflector& r) {
    r.Field("cashText", cashText);
    r.Field("animParent", animParent);
}

void CashManager::ManagedInitialize() {
    instance = this;
    // The change is worked out inside this call, while heard is still false, so the delayed
    // callback stays silent although heard is true by the time it runs.
    AdjustCash(Economy::Get().startingCash);
    // The starting cash is already on the table: only later changes are heard.
    heard = true;
}

// Stores the value as given; the floor at zero is applied in AdjustCash.
void CashManager::SetCash(int value) {
    if (value == cash) return;
    cash = value;
    TraceEvent("cash").Int("cash", cash);
}

void CashManager::AdjustCash(int amount) {
    const int before = cash;
    SetCash(std::max(0, cash + amount));
    // The change that really happened, not the one asked for: with 3 in hand, an adjustment of -5
    // leaves 0 and gives -3.
    const int change = heard ? cash - before : 0;
    if (!animParent) return;
    // The number changes at the smallest point of the squash, and is heard then:
    // after the tock of the purchase, not on top of it.
    TweenOptions squash = Squash();
    // The sound uses this call's own change, but the text reads the cash at that moment, so a
    // second adjustment made meanwhile is already included.
    squash.onComplete = [self = Ref<CashManager>(this), change] {
        if (!self) return;
        if (change != 0) self->PlayCashSound(change > 0);
        if (auto* text = self->cashText.Get()) text->SetText("x " + std::to_string(self->cash));
        if (self->animParent) Tween::Scale(self->animParent.Get(), REST_SCALE, SQUASH_DURATION, Squash());
    };
    Tween::Scale(animParent.Get(), SQUASHED_SCALE, SQUASH_DURATION, squash);
}

void CashManager::PlayCashSound(bool earned) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    SoundPlay where;
    if (animParent) where.position = animParent->transform().Position();
    audio->Play(earned ? Sounds::CASH_EARN : Sounds::CASH_SPEND, where);
}

void CashManager::BlinkCash() {
    // Copied into both callbacks, which check it since the counter may vanish during the blinking.
    Ref<GameObject> group = animParent;
    CustomCoroutine::FlickerSequence(
        [group] {
            if (group) group->SetActive(true);
        },
        [group] {
            if (group) group->SetActive(false);
        },
        false, true, BLINK_INTERVAL, BLINK_ITERATIONS);
}
