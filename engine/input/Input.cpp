/*
 * Turns injected events into a steady picture of pointer, buttons and keys for each frame. The
 * Inject calls only queue; BeginFrame clears the last frame's edges, polls the sources, then
 * passes held-back and new events to Apply until one has to wait. The queries read the result from
 * one state shared by the whole process. DrivePrimaryButton and ResumeFrom change that state
 * directly, after BeginFrame, and the edges they set last until the next one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace {

using EventKind = AppliedInput::Kind;
using InputEvent = AppliedInput;

// held lasts across frames, while down and up mark a change in the current frame. At most one of
// the two is set, and HeldBefore relies on that.
struct ControlState {
    bool held = false, down = false, up = false;
    Vec2 at{0, 0};  // buttons: where it last changed
    bool changedThisFrame() const { return down || up; }
};

struct InputState {
    std::array<ControlState, Input::BUTTON_COUNT> buttons{};
    std::array<ControlState, size_t(Key::Count)> keys{};
    Vec2 mouse{0, 0};
    std::vector<InputEvent> queue, heldBack, applied;
    std::vector<InputSource*> sources;
};

InputState& State() {
    // Built on first use, so a source can register itself even during static initialisation.
    static InputState state;
    return state;
}

bool ValidButton(int button) { return button >= 0 && button < Input::BUTTON_COUNT; }

// Null for a move or a code out of range. Apply then counts the event as done, though a press with
// an unknown button still moves the pointer.
ControlState* ControlOf(const InputEvent& e) {
    InputState& s = State();
    switch (e.kind) {
        case EventKind::Press:
        case EventKind::Release: return ValidButton(e.code) ? &s.buttons[size_t(e.code)] : nullptr;
        case EventKind::KeyDown:
        case EventKind::KeyUp: return (e.code >= 0 && e.code < int(Key::Count)) ? &s.keys[size_t(e.code)] : nullptr;
        case EventKind::Move: return nullptr;
    }
    return nullptr;
}

// Applies one event; false when it must wait for the next frame because its
// control already changed in this one.
bool Apply(const InputEvent& e) {
    InputState& s = State();
    ControlState* control = ControlOf(e);
    const bool goesDown = e.kind == EventKind::Press || e.kind == EventKind::KeyDown;
    if (e.kind == EventKind::Move || e.kind == EventKind::Press || e.kind == EventKind::Release) {
        // Tested before the pointer moves, so a delayed press or release leaves it alone until its
        // own frame. With a press just applied, held is true and a release wants false, so the
        // release waits.
        if (control && control->changedThisFrame() && control->held != goesDown) return false;
        s.mouse = e.position;
    }
    if (!control || control->held == goesDown) return true;  // repeats change nothing
    // Only keys get this far with a change already made; buttons were turned back above.
    if (control->changedThisFrame()) return false;
    control->held = goesDown;
    (goesDown ? control->down : control->up) = true;
    control->at = e.position;
    return true;
}

void Push(InputEvent e) { State().queue.push_back(e); }

// Indexed by Key, so the order must match the enum. A name left out at the end would compile and
// leave an empty string.
constexpr std::array<std::string_view, size_t(Key::Count)> KEY_NAMES = {
    "space", "f", "escape", "return", "left", "right", "up", "down", "backspace", "tab", "fastforward", "pace", "other"};

}  // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().buttons[size_t(button)].down; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().buttons[size_t(button)].held; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().buttons[size_t(button)].up; }
Vec2 Input::MousePosition() { return State().mouse; }
Vec2 Input::ButtonEventPosition(int button) {
    return ValidButton(button) ? State().buttons[size_t(button)].at : State().mouse;
}

// Key::Count, which KeyFromName returns for an unknown name, reads as not held.
bool Input::GetKey(Key key) { return key < Key::Count && State().keys[size_t(key)].held; }
bool Input::GetKeyDown(Key key) { return key < Key::Count && State().keys[size_t(key)].down; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && State().keys[size_t(key)].up; }

bool Input::AnyKey() {
    const InputState& s = State();
    auto held = [](const ControlState& c) { return c.held; };
    return std::any_of(s.keys.begin(), s.keys.end(), held) || std::any_of(s.buttons.begin(), s.buttons.end(), held);
}

bool Input::AnyKeyDown() {
    const InputState& s = State();
    auto down = [](const ControlState& c) { return c.down; };
    return std::any_of(s.keys.begin(), s.keys.end(), down) || std::any_of(s.buttons.begin(), s.buttons.end(), down);
}

void Input::InjectMove(Vec2 p) { Push({EventKind::Move, p, 0}); }
void Input::InjectPress(Vec2 p, int button) { Push({EventKind::Press, p, button}); }
void Input::InjectRelease(Vec2 p, int button) { Push({EventKind::Release, p, button}); }
void Input::InjectKey(Key key, bool down) { Push({down ? EventKind::KeyDown : EventKind::KeyUp, {}, int(key)}); }

bool Input::PointerEventThisFrame() {
    // Looks at applied events only: neither PlacePointer nor an event still held back counts.
    const auto& applied = State().applied;
    return std::any_of(applied.begin(), applied.end(), [](const InputEvent& e) {
        return e.kind == EventKind::Move || e.kind == EventKind::Press || e.kind == EventKind::Release;
    });
}

void Input::PlacePointer(Vec2 p) { State().mouse = p; }

bool Input::DrivePrimaryButton(bool held) {
    ControlState& button = State().buttons[0];
    // Asking for the state the button already has succeeds, even if it changed this frame.
    if (button.held == held) return true;
    if (button.changedThisFrame()) return false;
    button.held = held;
    (held ? button.down : button.up) = true;
    // Takes the current pointer, so PlacePointer has to come first when both are used.
    button.at = State().mouse;
    return true;
}

void Input::AddSource(InputSource* source) {
    auto& sources = State().sources;
    // Null is ignored, and so is a source already listed, which would otherwise be polled twice a
    // frame.
    if (source && std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void Input::RemoveSource(InputSource* source) {
    auto& sources = State().sources;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void Input::BeginFrame() {
    InputState& s = State();
    // Must come before Apply, which would take last frame's edges for changes in this one and hold
    // events back.
    for (ControlState& c : s.buttons) c.down = c.up = false;
    for (ControlState& c : s.keys) c.down = c.up = false;
    // Poll must not add or remove sources, as that would change the list under this loop.
    for (InputSource* source : s.sources) source->Poll();

    // Events held back last frame go first, then this frame's, in order; once
    // one is held back, every later event waits too, so the order is kept.
    std::vector<InputEvent> pending;
    pending.swap(s.heldBack);
    pending.insert(pending.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    s.applied.clear();
    size_t i = 0;
    for (; i < pending.size(); ++i) {
        if (!Apply(pending[i])) break;
        s.applied.push_back(pending[i]);
    }
    // Press, release and press queued together take three frames: one is applied in each and the
    // rest wait here. When everything was applied, this leaves the list empty.
    s.heldBack.assign(pending.begin() + long(i), pending.end());
}

const std::vector<AppliedInput>& Input::AppliedThisFrame() { return State().applied; }

namespace {
// Held before this frame: a control that went down this frame was up, one
// that went up was held.
bool HeldBefore(const ControlState& c) { return c.down ? false : c.up ? true : c.held; }

void ResumeControl(ControlState& c, bool seen) {
    const bool held = c.held;
    c.down = c.up = false;
    // Held in both views leaves the control held, with no edge.
    if (seen && !held) c.up = true;
    // With held cleared, the later release finds nothing to change in Apply and causes no up.
    if (!seen && held) c.held = false;
}
}  // namespace

HeldControls Input::HeldBeforeThisFrame() {
    const InputState& s = State();
    HeldControls out;
    // Works by undoing this frame's edge, which is possible because a control changes at most once
    // a frame.
    for (size_t i = 0; i < s.buttons.size(); ++i) out.buttons[i] = HeldBefore(s.buttons[i]);
    for (size_t i = 0; i < s.keys.size(); ++i) out.keys[i] = HeldBefore(s.keys[i]);
    return out;
}

void Input::ResumeFrom(const HeldControls& seen) {
    InputState& s = State();
    for (size_t i = 0; i < s.buttons.size(); ++i) ResumeControl(s.buttons[i], seen.buttons[i]);
    for (size_t i = 0; i < s.keys.size(); ++i) ResumeControl(s.keys[i], seen.keys[i]);
}

void Input::Reset() {
    InputState& s = State();
    // Sources are dropped from the list but not destroyed; they must be added again to be polled.
    s = InputState{};
}

Key Input::KeyFromName(std::string_view name) {
    for (size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (KEY_NAMES[i] == name) return Key(i);
    return Key::Count;
}

std::string_view Input::KeyName(Key key) { return key < Key::Count ? KEY_NAMES[size_t(key)] : "?"; }
