#pragma once
// The value animation service: animates one property of a target from its
// value when the animation begins (after its delay) to an end value.
//   t = (now - begin) / duration, clamped to 0..1; value = start + (end - start) * curve(t)
// An animation started without delay stops any running animation of the same
// kind on the same target where it stands; a delayed one does so when its
// delay ends. Cancel puts animations back to their start values without
// completion callbacks; Stop leaves them where they stand. A ping-pong
// animation swaps start and end at each leg's end and never completes.
#include <cstdint>
#include <functional>
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

class AnimationCurve;
class GameObject;

enum class TweenKind : uint8_t { Move, MoveLocal, Scale, Rotate, RotateLocal, Shake, Volume, Alpha, Custom };
enum class Space : uint8_t { World, Self };

struct TweenOptions {
    float delay = 0;
    const AnimationCurve* curve = nullptr;  // none: linear
    bool pingPong = false;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    bool realTime = false;  // follow real time instead of scaled game time
};

// How to read and write a component's animated property (an audio source's
// volume, say); the value travels in x (and y, z where it has more).
struct TweenProperty {
    Vec3 (*get)(Object* target) = nullptr;
    void (*set)(Object* target, Vec3 value) = nullptr;
};

using TweenId = uint32_t;

class Tween {
public:
    static TweenId Move(GameObject* target, Vec3 end, float duration, TweenOptions options = {});
    static TweenId MoveLocal(GameObject* target, Vec3 end, float duration, TweenOptions options = {});
    static TweenId Scale(GameObject* target, Vec3 end, float duration, TweenOptions options = {});
    // Rotates by `amount` degrees (Euler) in world or local space.
    static TweenId Rotate(GameObject* target, Vec3 amount, Space space, float duration, TweenOptions options = {});
    // Each frame: local position = base + per axis a uniform offset within
    // +-intensity * (1 - t); ends on the base. Curves do not apply.
    static TweenId Shake(GameObject* target, Vec3 basePosition, Vec3 intensity, float duration,
                         TweenOptions options = {});
    static TweenId Property(Object* target, TweenKind kind, TweenProperty property, Vec3 end, float duration,
                            TweenOptions options = {});

    static void Cancel(Object* target);
    static void Stop(Object* target);
    static bool IsAnimating(Object* target);
    static size_t ActiveCount();

    // Engine side: step every animation once per frame; drop them all.
    static void Tick();
    static void Clear();
};
