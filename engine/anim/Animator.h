#pragma once
// Plays an animator controller on its object: it sets the object's
// SpriteRenderer sprite whenever the shown frame changes, and delivers each
// keyframe event to every component of the object (OnMessage(method), or
// OnAnimationEvent for an AnimationEventReceiver). It follows scaled game
// time times `speed`. There is one layer: Play's layer argument is accepted
// for any value. Unknown states and parameters are ignored with one debug
// line each.
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimatorPlayback.h"
#include "engine/scene/Component.h"

class Animator : public Component {
public:
    COMPONENT_TYPE(Animator)

    const AnimatorController* controller = nullptr;
    float speed = 1;  // below 0 counts as 0

    // Starts the controller afresh in its default state.
    void SetController(const AnimatorController* newController);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    std::string_view CurrentStateName() const { return playback.StateName(); }
    float NormalizedTime() const { return playback.NormalizedTime(); }
    int CurrentFrame() const { return playback.Frame(); }

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    // Follows a `controller` assigned directly, since the last call.
    void Sync();
    void Apply();
    void WarnOnce(std::string_view what, std::string_view name);

    AnimatorPlayback playback;
    AnimatorPlayback::Events events;
    const Sprite* shownSprite = nullptr;
    std::vector<std::string> warned;
};
