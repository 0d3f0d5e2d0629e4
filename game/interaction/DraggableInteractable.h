#pragma once
// An interactable that follows the cursor from its press until the press
// ends (release, input disabled, or its collider switched off). At most one
// is dragged at a time, published in CurrentDraggable. It may be tied to a
// DraggableBoundsArea that it glides back into, or cannot leave.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/interaction/Interactable.h"

class DraggableBoundsArea;

class DraggableInteractable : public Interactable {
public:
    COMPONENT_TYPE(DraggableInteractable)

    enum class State { Idle = 0, Dragging = 1 };

    static constexpr float RETURN_DURATION = 0.5f;

    static inline Event<DraggableInteractable*> CurrentDraggableStarted;
    static inline Event<DraggableInteractable*> CurrentDraggableEnded;
    // The draggable being dragged, or null (also once it has been destroyed).
    static DraggableInteractable* CurrentDraggable() { return currentDraggable.Get(); }
    // Forgets the dragged object and every listener of the two static lists.
    static void ResetStatics();

    Event<> DragStarted;
    Event<> DragEnded;
    bool snapToCursorCenter = false;
    Ref<DraggableBoundsArea> boundsArea;
    Vec2 dragStartPos;
    Vec2 dragStartCursorPos;

    bool DraggingDisabled() const { return draggingDisabled; }
    void SetDraggingDisabled(bool disabled) { draggingDisabled = disabled; }
    State DragState() const { return dragState; }
    bool BeingDragged() const { return CurrentDraggable() == this; }

    void OnCursorSelectStart() override;
    virtual void OnDragStart() {}
    virtual void OnDragEnd() {}
    virtual void OnResisting(float distFromOrigin, Vec2 resistStartCursorPos) {}
    virtual void OnResistEnd(bool reachedFullExtent, Vec2 resistStartCursorPos) {}

    void StartDrag();
    void EndDrag();
    // Whether the drag must end now.
    bool InteractionEnded();
    // Puts the object back inside a LockedWithin area.
    void UpdateOutOfBoundsBehaviour();
    // The point the bounds apply to: the collider's centre when it is offset
    // from the object, else the object's position.
    Vec2 GetPositionForBounds() const;
    // Object position minus collider centre ((0, 0) without an offset).
    Vec2 GetColliderOffset() const;
    void SetBoundsArea(DraggableBoundsArea* area);

    void Reflect(Reflector& r) override;
    void ManagedUpdate() override;

private:
    void FollowCursor();
    void TweenBackIntoBounds();
    bool HasColliderOffset() const;

    static inline Ref<DraggableInteractable> currentDraggable;
    bool draggingDisabled = false;
    State dragState = State::Idle;
};
