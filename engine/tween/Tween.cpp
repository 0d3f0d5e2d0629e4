/*
 * Runs value animations from one shared pool of records. A public start call fills a record
 * through Add and hands it to Launch, which begins it at once or leaves it for Tick to begin after
 * its delay. Begin reads the start value; Tick then works out the progress and Apply writes the
 * value. Release puts a slot on the free list, from which Add takes first. Callbacks may start or
 * stop animations, so the pool can change while Begin or Tick is running.
 */
#include "engine/tween/Tween.h"
#include <vector>
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"

namespace {
constexpr double TIME_TOLERANCE = 1e-6;

struct Record {
    bool active = false;
    bool begun = false;
    TweenKind kind{};
    Space space = Space::Self;
    Ref<Object> target;
    TweenProperty property;
    Vec3 start, end, amount, base, intensity;
    double created = 0, begin = 0;
    float duration = 0, delay = 0;
    const AnimationCurve* curve = nullptr;
    bool pingPong = false, realTime = false;
    std::function<void()> onStart, onComplete;
};

// References into this vector are lost when Add grows it, so keep an index across anything that
// may run a callback.
std::vector<Record>& Records() {
    static std::vector<Record> records;
    return records;
}
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> list;
    return list;
}
size_t activeCount = 0;

// The created, begin and current times of a record must come from the same clock, or their
// differences mean nothing.
double Now(const Record& r) { return r.realTime ? Time::RealTime() : Time::GameTime(); }

Transform& Xf(Object* o) { return static_cast<GameObject*>(o)->transform(); }

Vec3 Read(Record& r) {
    Object* o = r.target.Get();
    switch (r.kind) {
        case TweenKind::Move: return Xf(o).Position();
        case TweenKind::MoveLocal:
        case TweenKind::Shake: return Xf(o).LocalPosition();
        case TweenKind::Scale: return Xf(o).LocalScale();
        case TweenKind::Rotate: return Xf(o).EulerAngles();
        case TweenKind::RotateLocal: return Xf(o).LocalEulerAngles();
        default: return r.property.get ? r.property.get(o) : Vec3{};
    }
}

void Write(Record& r, Vec3 v) {
    Object* o = r.target.Get();
    switch (r.kind) {
        case TweenKind::Move: Xf(o).SetPosition(v); break;
        case TweenKind::MoveLocal:
        case TweenKind::Shake: Xf(o).SetLocalPosition(v); break;
        case TweenKind::Scale: Xf(o).SetLocalScale(v); break;
        case TweenKind::Rotate: Xf(o).SetEulerAngles(v); break;
        case TweenKind::RotateLocal: Xf(o).SetLocalEulerAngles(v); break;
        default:
            if (r.property.set) r.property.set(o, v);
    }
}

// Clearing the callbacks and target frees what they hold now, not when the slot is next used. Call
// it once per active record: a second call would list the slot twice and lower the count again.
void Release(uint32_t i) {
    Record& r = Records()[i];
    r.active = false;
    r.onStart = nullptr;
    r.onComplete = nullptr;
    r.target.Reset();
    FreeList().push_back(i);
    --activeCount;
}

// Stops, where they stand, the begun animations of this kind on this target.
void StopSameKind(uint32_t except, Object* target, TweenKind kind) {
    auto& recs = Records();
    for (uint32_t i = 0; i < recs.size(); ++i) {
        Record& r = recs[i];
        if (i != except && r.active && r.begun && r.kind == kind && r.target.Get() == target) Release(i);
    }
}

void Begin(uint32_t i) {
    Record& r = Records()[i];
    r.begun = true;
    r.begin = Now(r);
    // Stopping writes nothing to the target, so Read below picks up the value the earlier
    // animation left.
    StopSameKind(i, r.target.Get(), r.kind);
    Record& rr = Records()[i];
    if (rr.kind == TweenKind::Shake) {
        rr.start = rr.base;
    } else {
        rr.start = Read(rr);
        // From 350 degrees, a turn of 20 gives an end of 370, so the value runs straight on
        // instead of back to 10.
        if (rr.kind == TweenKind::Rotate || rr.kind == TweenKind::RotateLocal) rr.end = rr.start + rr.amount;
    }
    if (rr.onStart) {
        // Called through a copy, because the callback may add animations and so move the records,
        // or release this one and clear its onStart.
        auto cb = rr.onStart;
        cb();
    }
}

TweenId Add(Object* target, TweenKind kind, Vec3 end, float duration, TweenOptions& o) {
    auto& recs = Records();
    uint32_t i;
    if (!FreeList().empty()) {
        i = FreeList().back();
        FreeList().pop_back();
    } else {
        i = uint32_t(recs.size());
        recs.emplace_back();
    }
    Record& r = recs[i];
    r = Record{};
    r.active = true;
    r.kind = kind;
    r.target = Ref<Object>(target);
    r.end = end;
    r.amount = end;
    r.duration = duration;
    r.delay = o.delay;
    r.curve = o.curve;
    r.pingPong = o.pingPong;
    r.realTime = o.realTime;
    r.onStart = std::move(o.onStart);
    r.onComplete = std::move(o.onComplete);
    // Needs realTime to be set first, since Now picks the clock by it.
    r.created = Now(r);
    ++activeCount;
    // An id is the slot index plus one, which leaves 0 to mean that nothing was started.
    return i + 1;
}

// Begins at once when there is no delay; the record is fully set up by now.
TweenId Launch(TweenId id) {
    if (Records()[id - 1].delay <= 0) Begin(id - 1);
    return id;
}

void Apply(Record& r, float t) {
    if (r.kind == TweenKind::Shake) {
        // The range shrinks linearly: with intensity 8 and t 0.25, each offset lies within 6
        // either way.
        float k = 1 - t;
        Vec3 offset{Random::Cosmetic::Range(-1.f, 1.f) * r.intensity.x * k, Random::Cosmetic::Range(-1.f, 1.f) * r.intensity.y * k,
                    Random::Cosmetic::Range(-1.f, 1.f) * r.intensity.z * k};
        Write(r, t >= 1 ? r.base : r.base + offset);
        return;
    }
    float e = r.curve ? r.curve->Evaluate(t) : t;
    Write(r, r.start + (r.end - r.start) * e);
}
}  // namespace

TweenId Tween::Move(GameObject* target, Vec3 end, float duration, TweenOptions o) {
    return target ? Launch(Add(target, TweenKind::Move, end, duration, o)) : 0;
}
TweenId Tween::MoveLocal(GameObject* target, Vec3 end, float duration, TweenOptions o) {
    return target ? Launch(Add(target, TweenKind::MoveLocal, end, duration, o)) : 0;
}
TweenId Tween::Scale(GameObject* target, Vec3 end, float duration, TweenOptions o) {
    return target ? Launch(Add(target, TweenKind::Scale, end, duration, o)) : 0;
}
TweenId Tween::Rotate(GameObject* target, Vec3 amount, Space space, float duration, TweenOptions o) {
    if (!target) return 0;
    return Launch(Add(target, space == Space::World ? TweenKind::Rotate : TweenKind::RotateLocal, amount, duration, o));
}
TweenId Tween::Shake(GameObject* target, Vec3 basePosition, Vec3 intensity, float duration, TweenOptions o) {
    if (!target) return 0;
    o.curve = nullptr;
    TweenId id = Add(target, TweenKind::Shake, basePosition, duration, o);
    Record& r = Records()[id - 1];
    r.base = basePosition;
    r.intensity = intensity;
    return Launch(id);
}
TweenId Tween::Property(Object* target, TweenKind kind, TweenProperty property, Vec3 end, float duration,
                        TweenOptions o) {
    if (!target || !property.get || !property.set) return 0;
    TweenId id = Add(target, kind, end, duration, o);
    // Must be set before Launch, which may read the start value through it at once.
    Records()[id - 1].property = property;
    return Launch(id);
}

void Tween::Cancel(Object* target) {
    auto& recs = Records();
    for (uint32_t i = 0; i < recs.size(); ++i) {
        Record& r = recs[i];
        if (!r.active || r.target.Get() != target) continue;
        // A record still in its delay has read no start value, so it is dropped without a write.
        if (r.begun) Write(r, r.start);
        Release(i);
    }
}

void Tween::Stop(Object* target) {
    auto& recs = Records();
    for (uint32_t i = 0; i < recs.size(); ++i)
        if (recs[i].active && recs[i].target.Get() == target) Release(i);
}

bool Tween::IsAnimating(Object* target) {
    for (auto& r : Records())
        if (r.active && r.target.Get() == target) return true;
    return false;
}

size_t Tween::ActiveCount() { return activeCount; }

void Tween::Tick() {
    auto& recs = Records();
    // Slots that callbacks append past this count wait for the next Tick.
    size_t n = recs.size();
    for (uint32_t i = 0; i < n; ++i) {
        if (!recs[i].active) continue;
        // An animation whose target is gone ends without its completion callback.
        if (!recs[i].target) {
            Release(i);
            continue;
        }
        double now = Now(recs[i]);
        if (!recs[i].begun) {
            if (now + TIME_TOLERANCE < recs[i].created + recs[i].delay) continue;
            Begin(i);
            // onStart may have stopped this animation or destroyed its target.
            if (!recs[i].active || !recs[i].target) continue;
        }
        Record& r = recs[i];
        float t = r.duration > 0 ? float((now - r.begin) / r.duration) : 1.f;
        if (now + TIME_TOLERANCE >= r.begin + r.duration) t = 1;
        t = Clamp01(t);
        Apply(r, t);
        if (t < 1) continue;
        if (r.pingPong) {
            std::swap(r.start, r.end);
            // Moving begin by one leg keeps the time past its end: begin 2, duration 1 and now 3.1
            // give a new begin of 3, so the next leg is already 0.1 in. If more than another whole
            // leg has passed, the leg starts from now.
            r.begin += r.duration > 0 ? r.duration : 0;
            if (r.begin < now - r.duration) r.begin = now;
            continue;
        }
        // Moved out because Release clears it. With the slot freed first, the callback sees this
        // animation as over and may start another in its place.
        auto done = std::move(r.onComplete);
        Release(i);
        if (done) done();
    }
}

void Tween::Clear() {
    auto& recs = Records();
    for (uint32_t i = 0; i < recs.size(); ++i)
        if (recs[i].active) Release(i);
}
