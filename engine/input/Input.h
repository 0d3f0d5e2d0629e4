#pragma once
// The player's pointer and keys as the game reads them each frame. Input
// arrives from InputSources (the SDL window, a script, a built-in player) as
// events; Input applies them at the start of each frame, so the state is
// fixed for the whole frame.
//
// A press and a release of the same button (or key) never land in one
// frame: the second is held back to the next frame, so a quick click is
// always seen as down, then up. Touch arrives as the primary mouse button.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>
#include "engine/base/Math.h"

// FastForward is a pad's button that does what holding Space does; Pace
// (T, a pad's left shoulder) switches between the normal and the fast pace.
enum class Key { Space, F, Escape, Return, Left, Right, Up, Down, Backspace, Tab, FastForward, Pace, Other, Count };

// One event as Input applied it at a frame's start (for the recorder).
struct AppliedInput {
    enum class Kind { Move, Press, Release, KeyDown, KeyUp };
    Kind kind;
    Vec2 position;  // screen pixels: Move, Press, Release
    int code;       // button or key
};

inline constexpr int INPUT_BUTTON_COUNT = 3;

// Which buttons and keys were held.
struct HeldControls {
    std::array<bool, INPUT_BUTTON_COUNT> buttons{};
    std::array<bool, size_t(Key::Count)> keys{};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called at the start of each frame, before the events are applied:
    // inject this frame's events with Input::Inject*.
    virtual void Poll() = 0;
};

class Input {
public:
    // Button 0 is the primary button (left mouse button, touch).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, bottom-left origin.
    static Vec2 MousePosition();
    // Where the button last went down or up (a move later in the same frame
    // changes MousePosition, not this).
    static Vec2 ButtonEventPosition(int button);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKey();
    static bool AnyKeyDown();  // a key or a mouse button went down this frame

    // Events, applied in order at the start of the next frame.
    static void InjectMove(Vec2 screenPixels);
    static void InjectPress(Vec2 screenPixels, int button = 0);
    static void InjectRelease(Vec2 screenPixels, int button = 0);
    static void InjectKey(Key key, bool down);

    // True when a pointer event (move, press, release) was applied this frame.
    static bool PointerEventThisFrame();
    // Game side, after the frame's events: a pointer driven by keys. Places
    // the pointer without an event (nothing is recorded: the keys are), and
    // holds or lets go the primary button as a press or release would; false
    // when the button already changed this frame and so stays as it is.
    static void PlacePointer(Vec2 screenPixels);
    static bool DrivePrimaryButton(bool held);

    // Sources are not owned; remove one before it dies.
    static void AddSource(InputSource* source);
    static void RemoveSource(InputSource* source);

    // Engine side: polls the sources and applies the events (frame start).
    static void BeginFrame();
    // The events applied at this frame's start, in order.
    static const std::vector<AppliedInput>& AppliedThisFrame();

    // What was held before this frame's events: what the game last saw.
    static HeldControls HeldBeforeThisFrame();
    // After a stretch in which the game did not look (a pause), makes this
    // frame read as if it followed `seen`: a control released meanwhile goes
    // up now, one pressed meanwhile reads up until it is let go (its release
    // then changes nothing), and this frame's own downs and ups are dropped.
    static void ResumeFrom(const HeldControls& seen);

    // Back to nothing held, no events, no sources (tests).
    static void Reset();

    static Key KeyFromName(std::string_view name);  // Key::Count when unknown
    static std::string_view KeyName(Key key);
    static constexpr int BUTTON_COUNT = INPUT_BUTTON_COUNT;
};
