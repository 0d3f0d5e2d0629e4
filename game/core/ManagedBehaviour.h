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
    // Left as they are here, the platform callbacks that only pass the call
    // on are known to do nothing and stop being called.
    virtual void ManagedUpdate() { MarkInert(INERT_UPDATE); }
    virtual void ManagedFixedUpdate() { MarkInert(INERT_FIXED_UPDATE); }
    virtual void ManagedLateUpdate() { MarkInert(INERT_LATE_UPDATE); }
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
