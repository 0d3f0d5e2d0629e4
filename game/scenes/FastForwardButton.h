#pragma once
// The game's pace. While the space key is held, or while the fast pace is
// on, game time runs 2.5 times as fast. The toggle (the >> button in a
// corner of the view, or the Pace key: T, a pad's left shoulder) switches
// the fast pace on and off and the settings keep it; headless runs start at
// the normal pace, as the settings file is not read. It writes the time
// scale every frame, so while one is active it alone decides it.
// Beside the toggle a hint names the keys; once Space has been held for
// 2.5 s in all it has done its job and hides, in this scene and every
// later one. Toggle and hint keep to a corner of the view, however wide or
// tall the view is.
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "game/core/ManagedBehaviour.h"

class Interactable;
class SpriteRenderer;
class TextRenderer;

class FastForwardButton : public ManagedBehaviour {
public:
    COMPONENT_TYPE(FastForwardButton)

    static constexpr float FAST_TIME_SCALE = 2.5f;
    static constexpr float HINT_HOLD_SECONDS = 2.5f;

    Ref<GameObject> hint;
    Ref<SpriteRenderer> hintPlate;  // fitted around the hint's words
    Ref<TextRenderer> hintLabel;
    Ref<Interactable> toggle;
    Ref<SpriteRenderer> toggleIcon;
    Color normalColor{0.54f, 0.52f, 0.59f, 1};
    Color fastColor{1, 1, 1, 1};
    // From the view's top-right corner (bottom-right when hintAtBottom) to
    // the toggle's centre.
    Vec2 toggleInset{1.56f, 0.35f};
    bool hintAtBottom = false;
    static inline bool hintHidden = false;
    float holdTimer = 0;  // game time the key has been held, over all presses

    void ManagedInitialize() override;
    void ManagedUpdate() override;
    void ManagedLateUpdate() override;
    void Reflect(Reflector& r) override;

    static bool Fast();

private:
    void HideHintIfLearned();
    void Place();
    void FitHintPlate();
};
