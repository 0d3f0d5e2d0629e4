#pragma once
// An animation state machine as content (content/anims/*.toml, see
// content/README.md): states of sprite frames played at a frame rate, bool
// and trigger parameters, transitions between states, and keyframe events
// that call a named method on the animated object's components.
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/Reflect.h"

struct Sprite;

struct AnimationEvent {
    int frame = 0;
    std::string method;
    std::string argument;  // "" when the method takes none
};

struct AnimatorState {
    std::string name;
    std::vector<const Sprite*> frames;
    float frameRate = 12;  // frames per second
    bool loop = true;
    int next = -1;  // state entered when a non-looping state ends; -1: hold its last frame
    std::vector<AnimationEvent> events;

    float Length() const { return float(frames.size()) / frameRate; }
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int from = ANY_STATE;
    int to = 0;
    int parameter = 0;
    bool value = true;  // a bool parameter fires the transition while it has this value
    int returnTo = -1;  // overrides the target's `next` for this entry; -1: the target's own
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;  // tried in file order
    int defaultState = 0;

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
};

// A controller name in content; an unknown name is a content error. "" is none.
template <>
struct FieldCodec<const AnimatorController*> {
    static void Read(const ContentValue& v, const AnimatorController*& out, Reflector& r);
};
