#pragma once
// Something the player can touch with the cursor: it owns a 2D collider that
// the cursor's press ray cast finds, raises its callback lists first and its
// virtual hooks second, carries an interaction sort order, and can switch its
// collider (and so its reachability) on and off.
#include "engine/base/Event.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class BoxCollider2D;

class Interactable : public ManagedBehaviour {
public:
    COMPONENT_TYPE(Interactable)

    int baseSortOrder = 0;
    // Looked up the first time SetCollisionEnabled needs it.
    Ref<BoxCollider2D> coll2D;
    Event<Interactable*> CursorEntered;
    Event<Interactable*> CursorExited;
    Event<Interactable*> CursorSelectStarted;
    Event<Interactable*> CursorSelectEnded;
    Event<Interactable*> CursorAltSelectStarted;
    Event<Interactable*> CursorAltSelectEnded;

    int SortOrderAdjustment() const { return sortOrderAdjustment; }
    void SetSortOrderAdjustment(int adjustment) { sortOrderAdjustment = adjustment; }
    bool CursorHovering() const { return cursorHovering; }
    // baseSortOrder + SortOrderAdjustment (saturating, so no content value overflows).
    int SortOrder() const;
    // The object's collider, looked up at each call.
    BoxCollider2D* Collider() const;
    bool CollisionEnabled() const;

    // other.SortOrder - SortOrder: sorting by it puts the highest SortOrder first.
    virtual int CompareInteractionSortOrder(const Interactable& other) const;
    virtual void ClearDelegates() {}
    virtual bool CanEnable() { return true; }
    virtual void OnInteractionEnabled() {}
    virtual void OnInteractionDisabled() {}
    virtual void OnCursorEnter() {}
    virtual void OnCursorStay() {}
    virtual void OnCursorExit() {}
    virtual void OnCursorSelectStart() {}
    virtual void OnCursorSelectEnd() {}
    virtual void OnCursorAltSelectStart() {}
    virtual void OnCursorAltSelectEnd() {}
    virtual void OnCursorDrag() {}
    virtual void OnCursorScroll(float delta) {}

    // Event dispatch: callbacks first (with this object), then the hook.
    void CursorEnter();
    void CursorExit();
    void CursorStay();
    void CursorSelectStart();
    void CursorSelectEnd();
    void CursorAltSelectStart();
    void CursorAltSelectEnd();
    void CursorScroll(float delta);
    void CursorDragOff() {}

    void SetCollisionEnabled(bool enabled);

    void Reflect(Reflector& r) override;

private:
    int sortOrderAdjustment = 0;
    bool cursorHovering = false;
};
