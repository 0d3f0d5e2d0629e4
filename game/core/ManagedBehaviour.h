#pragma once
// Turns the platform callbacks into ManagedInitialize / ManagedUpdate /
// ManagedFixedUpdate / ManagedLateUpdate, and holds the per-frame ones back
// while the global pause PauseAll holds anyone (unless UpdateWhenPaused).
#include "game/core/ManagedBehaviourBase.h"
#include "game/core/ReferenceSetToggle.h"

class ManagedBehaviour : public ManagedBehaviourBase {
public:
    COMPONENT_TYPE(ManagedBehaviour)
    static ReferenceSetToggle& PauseAll();

    virtual bool UpdateWhenPaused() const { return false; }
    virtual void ManagedUpdate() {}
    virtual void ManagedFixedUpdate() {}
    virtual void ManagedLateUpdate() {}
    virtual void ManagedInitialize() {}

    // Runs the one-time set-up now unless it already ran.
    void Initialize();
    bool CanUpdate() const;

    void Awake() final { Initialize(); }
    void Update() final;
    void FixedUpdate() final;
    void LateUpdate() final;

private:
    bool initialized = false;
};
