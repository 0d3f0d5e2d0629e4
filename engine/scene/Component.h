#pragma once
// A behaviour attached to a scene object. The engine delivers the per-frame
// callbacks below to every live, enabled component of an active object.
#include <cstdint>
#include <string_view>
#include "engine/scene/Object.h"

class GameObject;
class Transform;
class Camera;
class Reflector;
class Sequence;
class SequenceHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    std::string_view Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled, awake, not destroyed, and its object active in the hierarchy.
    // Kept up to date by World on each of those changes: the frame loop asks
    // it of every component for every callback.
    bool IsActiveAndEnabled() const { return runnable; }

    template <class T>
    T* GetComponent() const;

    // Runs the sequence at once up to its first wait; it ends, without another
    // step, when this component is destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    void StopAllSequences();

    // The component's fields as content files set them.
    virtual void Reflect(Reflector&) {}
    // A named message (an animation keyframe event, say). Return true when handled.
    virtual bool OnMessage(std::string_view method) { return false; }
    // The registered type name (for content files and messages).
    virtual std::string_view TypeName() const { return "Component"; }

    // Platform callbacks. The per-frame ones a type leaves as they are here
    // do nothing; the first run says so, and the frame loop stops calling
    // them (most components have one or two of the six). An override must
    // not call these.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { MarkInert(INERT_UPDATE); }
    virtual void LateUpdate() { MarkInert(INERT_LATE_UPDATE); }
    virtual void FixedUpdate() { MarkInert(INERT_FIXED_UPDATE); }
    virtual void OnWillRenderObject() { MarkInert(INERT_WILL_RENDER); }
    virtual void OnPostRender(Camera*) { MarkInert(INERT_POST_RENDER); }
    virtual void OnGUI() { MarkInert(INERT_GUI); }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    enum InertCallback : uint8_t {
        INERT_UPDATE = 1,
        INERT_LATE_UPDATE = 2,
        INERT_FIXED_UPDATE = 4,
        INERT_WILL_RENDER = 8,
        INERT_POST_RENDER = 16,
        INERT_GUI = 32,
    };
    // Whether this per-frame callback is known to do nothing.
    bool Inert(InertCallback callback) const { return (inert & callback) != 0; }

protected:
    Component() = default;
    // For a callback that only passes the call on to one that does nothing.
    void MarkInert(InertCallback callback) { inert = uint8_t(inert | callback); }

private:
    friend class World;
    friend class GameObject;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledNotified = false;  // whether OnEnable ran without a matching OnDisable
    bool runnable = false;
    uint8_t inert = 0;
};

// Declares the registered type name; put it in the class body.
#define COMPONENT_TYPE(T)                                             \
    static constexpr std::string_view StaticTypeName() { return #T; } \
    std::string_view TypeName() const override { return #T; }
