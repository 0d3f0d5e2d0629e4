/*
 * Drives an AnimatorPlayback and carries its results to the object. The setters and Play first run
 * Sync, so a directly assigned controller is taken up before names are looked up in it. Playback
 * gathers keyframe events in `events`; Apply then shows the current sprite and delivers them.
 * SetBool and the trigger calls skip Apply, so events gathered there wait for the next one.
 */
#include "engine/anim/Animator.h"
#include <algorithm>
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(Animator);

void Animator::Reflect(Reflector& r) {
    r.Field("controller", controller);
    r.Field("speed", speed);
}

void Animator::Awake() {
    Sync();
    Apply();
}

void Animator::Update() {
    Sync();
    playback.Update(Time::DeltaTime() * std::max(0.f, speed), events);
    Apply();
}

void Animator::SetController(const AnimatorController* newController) {
    controller = newController;
    // Forgetting the shown sprite makes Apply write to the renderer again, even if the new
    // controller starts on the same sprite.
    shownSprite = nullptr;
    playback.SetController(controller);
    playback.EnterDefault(events);
    Apply();
}

void Animator::Sync() {
    // A matching controller still has to enter its default state while playback has none.
    if (playback.Controller() == controller && (playback.HasState() || !controller)) return;
    if (playback.Controller() != controller) playback.SetController(controller);
    playback.EnterDefault(events);
}

void Animator::SetBool(std::string_view name, bool value) {
    Sync();
    if (!playback.SetBool(name, value)) WarnOnce("bool", name);
}

bool Animator::GetBool(std::string_view name) const { return playback.GetBool(name); }

void Animator::SetTrigger(std::string_view name) {
    Sync();
    if (!playback.SetTrigger(name, true)) WarnOnce("trigger", name);
}

void Animator::ResetTrigger(std::string_view name) {
    Sync();
    if (!playback.SetTrigger(name, false)) WarnOnce("trigger", name);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Sync();
    if (!playback.Play(stateName, normalizedTime, events)) {
        WarnOnce("state", stateName);
        return;
    }
    Apply();
}

// The kind is part of the key, so a missing bool and a missing trigger of one name each get a
// line. `warned` outlives a controller change.
void Animator::WarnOnce(std::string_view what, std::string_view name) {
    std::string key = std::string(what) + " " + std::string(name);
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    Log::Debugf("{}: animator controller \"{}\" has no {} \"{}\"", gameObject().Name(),
                controller ? controller->name : std::string("(none)"), what, name);
}

void Animator::Apply() {
    if (const Sprite* sprite = playback.CurrentSprite(); sprite && sprite != shownSprite) {
        shownSprite = sprite;
        if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
    }
    if (events.empty()) return;
    // A handler may call Play or SetController, which refills `events` and re-enters Apply;
    // swapping first keeps this batch intact and delivers it once.
    AnimatorPlayback::Events delivering;
    delivering.swap(events);
    // Handlers may add or destroy components, so the loop walks Refs taken beforehand and skips
    // those that have become null.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject().Components())
        if (c->Alive()) receivers.emplace_back(c.get());
    for (const AnimationEvent* event : delivering)
        for (Ref<Component>& ref : receivers) {
            Component* c = ref.Get();
            if (!c) continue;
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c))
                receiver->OnAnimationEvent(*event);
            else
                c->OnMessage(event->method);
        }
}
