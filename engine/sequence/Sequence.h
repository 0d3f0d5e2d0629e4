#pragma once
// Sequences are C++20 coroutines hosted by a component:
//
//   Sequence Blink() { Show(); co_await Wait(0.5f); Hide(); }
//   StartSequence(Blink());
//
// Starting one runs it at once up to its first wait. Every wait names its
// clock: Wait (scaled game time), WaitReal (real time), WaitUntil (a predicate
// tested once per frame), NextFrame, EndOfFrame, or another sequence
// (`co_await Child();` runs it nested on the same host; `co_await handle;`
// waits for one running elsewhere). Destroying the host ends its sequences
// without another step; nested sequences die with their parent.
// Pitfall: a capturing lambda run as a coroutine loses its captures when the
// temporary dies; pass state as parameters of a named coroutine instead.
#include "engine/base/Coroutine.h"
#include <cstdint>
#include <functional>
#include <utility>

class Component;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        uint32_t record = 0;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
};

// A weak reference to a started sequence.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(uint32_t index, uint32_t generation) : index(index), generation(generation) {}
    // Finished or stopped (or never started).
    bool Done() const;
    bool Running() const { return !Done(); }
    void Stop() const;
    bool operator==(const SequenceHandle&) const = default;

    struct Awaiter {
        uint32_t index, generation;
        bool await_ready() const;
        void await_suspend(Sequence::Handle h) const;
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return {index, generation}; }

private:
    friend class SequenceScheduler;
    uint32_t index = 0;
    uint32_t generation = 0;
};

struct WaitGameTime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};
struct WaitRealTime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};
struct WaitPredicate {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const {}
};
struct WaitNextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};
struct WaitEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

// Seconds of scaled game time; zero or less waits for the next frame.
inline WaitGameTime Wait(float seconds) { return {seconds}; }
// Seconds of real time, unaffected by the time scale.
inline WaitRealTime WaitReal(float seconds) { return {seconds}; }
inline WaitPredicate WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }

struct Sequence::NestedAwaiter {
    Sequence child;
    bool await_ready() const { return false; }
    bool await_suspend(Sequence::Handle parent);
    void await_resume() const {}
};
inline Sequence::NestedAwaiter Sequence::operator co_await() && { return {std::move(*this)}; }

class SequenceScheduler {
public:
    // `host` only names whose sequences these are (KillHost); a host that is
    // gone must not start one (Component::StartSequence checks).
    static SequenceHandle Start(Component* host, Sequence sequence);
    static void KillHost(Component* host);
    static void Stop(SequenceHandle handle);
    // After the per-frame updates: resumes time, predicate, frame and stopped-target waits.
    static void Tick();
    // At the end of the frame, after drawing.
    static void TickEndOfFrame();
    // Frees the frames of finished and stopped sequences (once per frame).
    static void Collect();
    static size_t RunningCount();
    static bool IsDone(uint32_t index, uint32_t generation);
};
