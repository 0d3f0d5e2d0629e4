/*
 * Runs coroutines that pause on a clock, a predicate, a frame boundary or another sequence. One
 * table holds a record per started coroutine, and an index plus a generation names one use of a
 * record. Starting allocates a record and resumes it up to its first wait; the awaiters write the
 * wait condition into the record, and the two tick passes resume the records that are ready.
 * Finishing and stopping only mark a record done, so its frame stays alive until Collect destroys
 * it and recycles the slot.
 */
#include "engine/sequence/Sequence.h"
#include <exception>
#include <vector>
#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace {
// Float waits meet float clocks: a 1 s wait must not slip a frame because ten
// steps of 0.1 add up to 0.9999999.
constexpr double WAIT_TOLERANCE = 1e-6;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Predicate, EndOfFrame, Sequence };

struct Record {
    Sequence::Handle handle;
    Component* host = nullptr;
    uint32_t generation = 1;
    uint32_t parent = 0;
    uint32_t parentGeneration = 0;
    bool inUse = false;
    bool done = false;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    uint32_t target = 0, targetGeneration = 0;
    long suspendFrame = 0;
    uint64_t suspendSerial = 0;
};

struct Table {
    std::vector<Record> records = std::vector<Record>(1);  // record 0 is "none"
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> finished;  // done records whose frames wait for Collect
    uint64_t serial = 0;
    size_t running = 0;
};

Table& T() {
    static Table table;
    return table;
}

Record& Rec(uint32_t i) { return T().records[i]; }

// A stale pair counts as done: once Collect bumps a slot's generation from 3 to 4, a handle
// holding 3 gets true even if a new sequence runs there. Index 0 is done too, so a default handle
// never blocks a waiter.
bool RecordDone(uint32_t index, uint32_t generation) {
    auto& recs = T().records;
    if (index == 0 || index >= recs.size()) return true;
    const Record& r = recs[index];
    return !r.inUse || r.generation != generation || r.done;
}

uint32_t Allocate(Component* host, Sequence::Handle h) {
    Table& t = T();
    uint32_t i;
    if (!t.freeList.empty()) {
        i = t.freeList.back();
        t.freeList.pop_back();
    } else {
        i = uint32_t(t.records.size());
        t.records.emplace_back();
    }
    Record& r = t.records[i];
    r.handle = h;
    r.host = host;
    r.inUse = true;
    r.done = false;
    r.wait = WaitKind::None;
    r.parent = 0;
    r.parentGeneration = 0;
    h.promise().record = i;
    ++t.running;
    return i;
}

// The early return keeps the finished list free of duplicates and `running` right when a stopped
// sequence later reaches its own final suspend.
void MarkDone(uint32_t i) {
    Record& r = Rec(i);
    if (r.done) return;
    r.done = true;
    r.wait = WaitKind::None;
    r.predicate = nullptr;
    T().finished.push_back(i);
    --T().running;
}

void Suspend(uint32_t i, WaitKind kind) {
    Record& r = Rec(i);
    r.wait = kind;
    r.suspendFrame = Time::FrameCount();
    r.suspendSerial = T().serial;
}

void Resume(uint32_t i) {
    Record& r = Rec(i);
    r.wait = WaitKind::None;
    r.predicate = nullptr;
    Sequence::Handle h = r.handle;
    h.resume();  // may grow the table: no references held across this call
}

// Marks the record done before visiting its children, which are found by a scan and killed
// recursively. Waiters are not resumed here; Ready sees the done target during Tick.
void Kill(uint32_t i) {
    if (RecordDone(i, Rec(i).generation)) return;
    MarkDone(i);
    uint32_t gen = Rec(i).generation;
    auto& recs = T().records;
    for (uint32_t c = 1; c < recs.size(); ++c)
        if (recs[c].inUse && !recs[c].done && recs[c].parent == i && recs[c].parentGeneration == gen) Kill(c);
}

// Resumes every sequence waiting on record i, right away, so "run X and
// wait" costs no extra frame.
void ResumeWaitersOf(uint32_t i) {
    uint32_t gen = Rec(i).generation;
    size_t n = T().records.size();
    for (uint32_t w = 1; w < n; ++w) {
        Record& r = Rec(w);
        if (r.inUse && !r.done && r.wait == WaitKind::Sequence && r.target == i && r.targetGeneration == gen) Resume(w);
    }
}

// A sequence suspended in frame 10 fails `10 < 10` in that frame's Tick and passes in frame 11.
// Predicates share this check, so one that is already true still waits a frame. EndOfFrame falls
// to the default because TickEndOfFrame handles it.
bool Ready(const Record& r, long frame) {
    switch (r.wait) {
        case WaitKind::NextFrame: return r.suspendFrame < frame;
        case WaitKind::GameTime: return Time::GameTime() + WAIT_TOLERANCE >= r.until;
        case WaitKind::RealTime: return Time::RealTime() + WAIT_TOLERANCE >= r.until;
        case WaitKind::Predicate: return r.suspendFrame < frame && r.predicate && r.predicate();
        case WaitKind::Sequence: return RecordDone(r.target, r.targetGeneration);
        default: return false;
    }
}
}  // namespace

void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    uint32_t i = h.promise().record;
    // Done must be set first: a resumed waiter may test this sequence and must find it finished.
    MarkDone(i);
    ResumeWaitersOf(i);
}

void Sequence::promise_type::unhandled_exception() noexcept {
    Log::Warning("a sequence threw; the game cannot continue");
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) handle.destroy();
}

// Returning true leaves the parent suspended, false resumes it at once. The child runs first, on
// the parent's host, up to its first wait or its end.
bool Sequence::NestedAwaiter::await_suspend(Sequence::Handle parent) {
    uint32_t p = parent.promise().record;
    if (Rec(p).done) return true;  // stopped while running: never resumes
    Component* host = Rec(p).host;
    Sequence::Handle h = child.Release();
    if (!h) return false;
    uint32_t c = Allocate(host, h);
    // Linked before the child runs, so that stopping the parent during that run also reaches the
    // child.
    Rec(c).parent = p;
    Rec(c).parentGeneration = Rec(p).generation;
    uint32_t cgen = Rec(c).generation;
    Resume(c);
    // The parent is not yet registered as a waiter, so a child that ended in its first run could
    // not have resumed it; returning false does that.
    if (RecordDone(c, cgen)) return false;  // finished at once: carry on
    Record& pr = Rec(p);
    if (pr.done) return true;  // the child stopped us meanwhile
    pr.target = c;
    pr.targetGeneration = cgen;
    Suspend(p, WaitKind::Sequence);
    return true;
}

bool SequenceHandle::Done() const { return RecordDone(index, generation); }

void SequenceHandle::Stop() const { SequenceScheduler::Stop(*this); }

bool SequenceHandle::Awaiter::await_ready() const { return RecordDone(index, generation); }

void SequenceHandle::Awaiter::await_suspend(Sequence::Handle h) const {
    uint32_t i = h.promise().record;
    Record& r = Rec(i);
    r.target = index;
    r.targetGeneration = generation;
    Suspend(i, WaitKind::Sequence);
}

void WaitGameTime::await_suspend(Sequence::Handle h) const {
    uint32_t i = h.promise().record;
    if (seconds <= 0) {
        Suspend(i, WaitKind::NextFrame);
        return;
    }
    Rec(i).until = Time::GameTime() + double(seconds);
    Suspend(i, WaitKind::GameTime);
}

void WaitRealTime::await_suspend(Sequence::Handle h) const {
    uint32_t i = h.promise().record;
    if (seconds <= 0) {
        Suspend(i, WaitKind::NextFrame);
        return;
    }
    Rec(i).until = Time::RealTime() + double(seconds);
    Suspend(i, WaitKind::RealTime);
}

void WaitPredicate::await_suspend(Sequence::Handle h) {
    uint32_t i = h.promise().record;
    Rec(i).predicate = std::move(predicate);
    Suspend(i, WaitKind::Predicate);
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const { Suspend(h.promise().record, WaitKind::NextFrame); }

void WaitEndOfFrame::await_suspend(Sequence::Handle h) const { Suspend(h.promise().record, WaitKind::EndOfFrame); }

SequenceHandle SequenceScheduler::Start(Component* host, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    uint32_t i = Allocate(host, h);
    // Built before the first run, which may grow the table or finish the sequence; in the latter
    // case the caller gets a handle that is already done.
    SequenceHandle handle(i, Rec(i).generation);
    Resume(i);
    return handle;
}

void SequenceScheduler::KillHost(Component* host) {
    auto& recs = T().records;
    for (uint32_t i = 1; i < recs.size(); ++i)
        if (recs[i].inUse && !recs[i].done && recs[i].host == host) Kill(i);
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!RecordDone(handle.index, handle.generation)) Kill(handle.index);
}

void SequenceScheduler::Tick() {
    Table& t = T();
    ++t.serial;
    long frame = Time::FrameCount();
    size_t n = t.records.size();
    for (uint32_t i = 1; i < n; ++i) {
        Record& r = t.records[i];
        if (!r.inUse || r.done || r.wait == WaitKind::None || r.wait == WaitKind::EndOfFrame) continue;
        if (Ready(r, frame)) Resume(i);
    }
}

void SequenceScheduler::TickEndOfFrame() {
    Table& t = T();
    // The serial holds back a sequence that begins this wait during the pass, such as a waiter at
    // a higher index resumed by one that just ended. If Tick made it 7, a sequence suspended there
    // holds 7; this pass makes it 8, and 7 < 8 resumes it. Waiting again stores 8, and 8 < 8
    // leaves it for the next pass.
    uint64_t serial = ++t.serial;
    size_t n = t.records.size();
    for (uint32_t i = 1; i < n; ++i) {
        Record& r = t.records[i];
        if (r.inUse && !r.done && r.wait == WaitKind::EndOfFrame && r.suspendSerial < serial) Resume(i);
    }
}

// Call it with no sequence on the stack: a stopped one may still be executing, and its frame
// cannot be destroyed then.
void SequenceScheduler::Collect() {
    Table& t = T();
    // Destroying a frame runs destructors of its locals, which may stop more.
    while (!t.finished.empty()) {
        std::vector<uint32_t> batch;
        batch.swap(t.finished);
        for (uint32_t i : batch) {
            Record& r = t.records[i];
            Sequence::Handle h = r.handle;
            r.handle = {};
            r.inUse = false;
            r.host = nullptr;
            r.predicate = nullptr;
            ++r.generation;
            if (r.generation == 0) r.generation = 1;
            t.freeList.push_back(i);
            // Comes last, since a destructor may start a sequence that reuses this slot or grows
            // the table.
            if (h) h.destroy();
        }
    }
}

size_t SequenceScheduler::RunningCount() { return T().running; }

bool SequenceScheduler::IsDone(uint32_t index, uint32_t generation) { return RecordDone(index, generation); }
