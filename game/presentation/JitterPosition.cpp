/*
 * Start records the local x and y as the base, and each update writes base plus offset times
 * amount over them, so x and y set by other code afterwards are lost while this runs. In between,
 * a timer decides when to draw a new random target and the current offset eases toward it.
 */
#include "game/presentation/JitterPosition.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(JitterPosition);

namespace {
constexpr float MIN_TARGET_LENGTH = 0.00001f;
}  // namespace

void JitterPosition::Reflect(Reflector& r) {
    r.Field("onlyX", onlyX);
    r.Field("jitterSpeed", jitterSpeed);
    r.Field("jitterFrequency", jitterFrequency);
    r.Field("toFullExtent", toFullExtent);
    r.Field("amount", amount);
    r.Field("UnscaledTime", unscaledTime);
}

void JitterPosition::Start() { originalPos = transform().LocalPosition().XY(); }

void JitterPosition::ManagedUpdate() {
    if (amount < MIN_AMOUNT) amount = 0;
    float d = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    jitterTimer += d;
    if (jitterTimer > jitterFrequency) {
        intendedJitterValue = Random::Cosmetic::InsideUnitCircle();
        if (toFullExtent) {
            float length = intendedJitterValue.Length();
            // Dividing by the length puts the target on the circle; a draw almost at the centre
            // has no usable direction and becomes zero.
            intendedJitterValue = length > MIN_TARGET_LENGTH ? intendedJitterValue / length : Vec2(0, 0);
        }
        jitterTimer = 0;
    }
    // The share of the gap closed this frame: 0.02 s at speed 5 gives 0.1. Clamping keeps a long
    // frame from overshooting the target.
    float t = Clamp01(d * jitterSpeed);
    currentJitterValue = currentJitterValue + (intendedJitterValue - currentJitterValue) * t;
    Vec3 local = transform().LocalPosition();
    transform().SetLocalPosition({originalPos.x + currentJitterValue.x * amount,
                                  originalPos.y + (onlyX ? 0 : currentJitterValue.y * amount), local.z});
}

void JitterPosition::Stop() {
    SetEnabled(false);
    transform().SetLocalPosition({originalPos.x, originalPos.y, 0});
}
