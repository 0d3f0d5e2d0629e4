#pragma once
// Play without a pointer. The arrow keys (WASD, a pad's d-pad or stick) move
// a focus between what can be pressed or picked up on the screen; Tab steps
// through it in reading order. Return (or Space while the focus is shown, or
// a pad's south button) presses the focused thing: the pointer is placed on
// it and the primary button held for as long as the key, so every screen
// that takes presses takes these too, through the same path. A press that
// picks up a juror keeps it: left and right then carry it seat by seat, down
// over the sell area, up back onto the bench, and the next press puts it
// down (Backspace, a pad's east button, puts it back where it was).
//
// It is all worked out from the keys at the start of a frame, so a recording
// of the keys replays it. Moving the mouse hides the focus and gives the
// pointer back; a key shows the focus again.
#include <optional>
#include <vector>
#include "engine/physics/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

struct FocusTarget {
    Ref<Component> owner;  // what is pressed
    Rect area;             // world units
    Vec2 point;            // where a press reaches it (its middle unless something else lies over that)
};

class KeyboardFocus {
public:
    enum class Direction { Left, Right, Up, Down };

    // The target a step in `direction` from target `from` reaches: the
    // nearest ahead, a sideways offset weighing double; `from` when none is
    // ahead. Any target when `from` is outside the list.
    static int Step(const std::vector<Rect>& areas, int from, Direction direction);
    // Top to bottom, rows left to right (Tab's order).
    static std::vector<int> ReadingOrder(const std::vector<Rect>& areas);

    // What the focus can be on now: the pause menu's widgets while it is
    // open, else every shown interactable and button that a press at its
    // middle reaches.
    static std::vector<FocusTarget> Targets();
    // The target a pointer press at `world` would reach, or null.
    static const FocusTarget* TargetPressedAt(const std::vector<FocusTarget>& targets, Vec2 world);

    // Start of a frame, after input: reads the keys and drives the pointer.
    static void FrameStart();

    static bool Shown() { return shown; }
    // Where the focus frame is drawn (the carried juror while one is carried).
    static std::optional<Rect> FocusedArea();
    static Component* Focused() { return focused.Get(); }
    static bool Carrying() { return carrying; }
    // A scene whose default action Return and Space take (a story's next
    // line) unless the focus is on something: the first Return then neither
    // shows nor presses anything; an arrow or Tab shows the focus as ever,
    // and while it is on something Return and Space press it. Held by
    // `owner` for as long as it lives.
    static void SetSceneAction(Component* owner) { sceneAction = owner; }
    static bool SceneActionHeld() { return sceneAction.Get() != nullptr; }
    static void Reset();

private:
    static void Show(const std::vector<FocusTarget>& targets);
    static void Focus(const FocusTarget& target);
    static void Move(const std::vector<FocusTarget>& targets, std::optional<Direction> direction);
    static bool CarryStep(Direction direction);
    static void PressDown(int key);
    static void LetGo();
    static void PlaceOn(Vec2 world);

    static inline bool shown = false;
    static inline Ref<Component> focused;
    static inline Vec2 lastCentre;          // of the focused target, world
    static inline Vec2 focusedPoint;        // its press point, from its area's corner
    static inline bool menuWasOpen = false;
    static inline bool pressing = false;    // the primary button is held by a key
    static inline int pressKey = -1;        // the key that holds it
    static inline bool carrying = false;    // a juror picked up by a key
    static inline Vec2 pickedUpAt;          // the pointer when it was picked up, world
    static inline bool releasePending = false;
    static inline Vec2 beforeMenu;          // the pointer when the pause menu opened, world
    static inline Ref<Component> sceneAction;  // not cleared by Reset: the mouse taking over keeps it
};
