/*
 * Shows one token's outcome and animates its change and removal. Initialize sets outcome, letter
 * and colours at once; ChangeVote delays that same call until the card is narrowest, then widens
 * it. Cleanup puts a crumpled paper in the token's place, which shakes, falls and is destroyed
 * through tween callbacks of its own. Callbacks hold Refs and test them, since their object may be
 * gone when they run.
 */
#include "game/jury/Vote.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"

REGISTER_COMPONENT(Vote);

namespace {
// Only x differs from the rest scale, a fifth of it (0.25 against 1.25), so the card seems to turn
// about its upright axis.
constexpr Vec3 FLIP_NARROW_SCALE{0.25f, 1.25f, 1};
constexpr Vec3 FLIP_REST_SCALE{1.25f, 1.25f, 1};
constexpr float SOUND_REPEAT_LIMIT = 0.05f;
constexpr float PAPER_SHAKE_INTENSITY = 0.02f;
constexpr float PAPER_SHAKE_DURATION = 0.1f;
constexpr float PAPER_SHAKE_DURATION_RANGE = 0.05f;
constexpr float PAPER_FALL_DISTANCE = 10;
constexpr float PAPER_FALL_DURATION = 0.5f;
constexpr float PAPER_FALL_DURATION_RANGE = 0.1f;

// Placed where the token is.
void PlayPaperSound(SoundId sound, Vec3 where) {
    if (auto* audio = AudioController::Instance())
        audio->Play(sound, {.pitch = AudioParams::Pitch(AudioParams::Pitch::Variation::VerySmall),
                            .repetition = AudioParams::Repetition(SOUND_REPEAT_LIMIT, ""),
                            .position = where});
}

// The fall is a chain of callbacks on the paper alone: the token that left
// it is gone by then.
void DropPaper(Ref<GameObject> paper) {
    if (!paper) return;
    // The end point is worked out after the shake, from where the paper lies by then.
    Vec3 end = paper->transform().Position() + Vec3{0, -PAPER_FALL_DISTANCE, 0};
    TweenOptions fall;
    fall.curve = &Curves::StrongEaseIn();
    fall.onComplete = [paper] {
        if (paper) World::Destroy(paper.Get());
    };
    // A draw of 0.5 gives 0.5 + 0.5 * 0.1 = 0.55 seconds, so papers dropped together need not land
    // together.
    Tween::Move(paper.Get(), end, PAPER_FALL_DURATION + Random::Value() * PAPER_FALL_DURATION_RANGE, fall);
}
}  // namespace

void Vote::Reflect(Reflector& r) {
    r.Field("fillRenderer", fillRenderer);
    r.Field("letterRenderer", letterRenderer);
    r.Field("guiltyLetterSprite", guiltyLetterSprite);
    r.Field("innocentLetterSprite", innocentLetterSprite);
    r.Field("guiltyFillColor", guiltyFillColor);
    r.Field("innocentFillColor", innocentFillColor);
    r.Field("guiltyLetterColor", guiltyLetterColor);
    r.Field("innocentLetterColor", innocentLetterColor);
    r.Field("crumpledPrefab", crumpledPrefab);
}

void Vote::Initialize(bool guilty) {
    // The outcome is set even when a renderer is missing, so Outcome() does not depend on the
    // visuals.
    outcome = guilty ? Disposition::Guilty : Disposition::Innocent;
    if (auto* letter = letterRenderer.Get()) {
        letter->sprite = guilty ? guiltyLetterSprite : innocentLetterSprite;
        letter->color = guilty ? guiltyLetterColor : innocentLetterColor;
    }
    if (auto* fill = fillRenderer.Get()) fill->color = guilty ? guiltyFillColor : innocentFillColor;
}

void Vote::ChangeVote(bool guilty) {
    PlayPaperSound(Sounds::PAPER_SHORT, transform().Position());
    TweenOptions narrow;
    narrow.curve = &Curves::EaseIn();
    // Until this runs Outcome() still returns the old side, so a caller reading it right after
    // ChangeVote does not see the new one.
    narrow.onComplete = [self = Ref<Vote>(this), guilty] {
        if (!self) return;
        self->Initialize(guilty);
        TweenOptions widen;
        widen.curve = &Curves::EaseOut();
        Tween::Scale(&self->gameObject(), FLIP_REST_SCALE, FLIP_HALF_DURATION, widen);
    };
    Tween::Scale(&gameObject(), FLIP_NARROW_SCALE, FLIP_HALF_DURATION, narrow);
}

void Vote::Cleanup() {
    PlayPaperSound(Sounds::VOTE_CRUNCH, transform().Position());
    // When no paper is made the token still goes, with just the sound.
    if (GameObject* paper = Instantiate(crumpledPrefab, transform().Position())) {
        paper->transform().SetEulerAngles({0, 0, Random::Value() * 360});
        TweenOptions shake;
        shake.onComplete = [ref = Ref<GameObject>(paper)] { DropPaper(ref); };
        Tween::Shake(paper, paper->transform().Position(), {PAPER_SHAKE_INTENSITY, PAPER_SHAKE_INTENSITY, 0},
                     PAPER_SHAKE_DURATION + Random::Value() * PAPER_SHAKE_DURATION_RANGE, shake);
    }
    World::Destroy(&gameObject());
}
