/*
 * Turns cursor calls into events: each dispatcher with a callback list raises it first and then
 * runs the virtual hook. Sort orders are summed and compared in a wider type and clamped back to
 * int. Collider switching can be vetoed by CanEnable, but only in the enabling direction.
 */
#include "game/interaction/Interactable.h"
#include <algorithm>
#include <climits>
#include "engine/assets/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(Interactable);

namespace {
// The arithmetic is done in long long before this call: INT_MAX + 1 is held exactly and then
// clamped to INT_MAX, where int addition would overflow.
int Saturate(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

int Interactable::SortOrder() const { return Saturate((long long)baseSortOrder + sortOrderAdjustment); }

BoxCollider2D* Interactable::Collider() const { return GetComponent<BoxCollider2D>(); }

bool Interactable::CollisionEnabled() const {
    BoxCollider2D* c = Collider();
    return c && c->Enabled();
}

int Interactable::CompareInteractionSortOrder(const Interactable& other) const {
    return Saturate((long long)other.SortOrder() - SortOrder());
}

void Interactable::CursorEnter() {
    CursorEntered.Raise(this);
    OnCursorEnter();
}

void Interactable::CursorExit() {
    CursorExited.Raise(this);
    // Cleared between the two stages, so CursorExited listeners can still see CursorHovering() as
    // true while OnCursorExit sees false.
    cursorHovering = false;
    OnCursorExit();
}

void Interactable::CursorStay() {
    cursorHovering = true;
    OnCursorStay();
}

void Interactable::CursorSelectStart() {
    // Listeners run before the hook reads its state, so one that disables dragging here stops
    // DraggableInteractable from starting a drag.
    CursorSelectStarted.Raise(this);
    OnCursorSelectStart();
}

void Interactable::CursorSelectEnd() {
    CursorSelectEnded.Raise(this);
    OnCursorSelectEnd();
}

void Interactable::CursorAltSelectStart() {
    CursorAltSelectStarted.Raise(this);
    OnCursorAltSelectStart();
}

void Interactable::CursorAltSelectEnd() {
    CursorAltSelectEnded.Raise(this);
    OnCursorAltSelectEnd();
}

void Interactable::CursorScroll(float delta) { OnCursorScroll(delta); }

void Interactable::SetCollisionEnabled(bool enabled) {
    if (enabled && !CanEnable()) return;
    if (!coll2D) coll2D = Collider();
    if (coll2D) coll2D->SetEnabled(enabled);
    // The hook runs even if there is no collider or it was already in the requested state.
    if (enabled)
        OnInteractionEnabled();
    else
        OnInteractionDisabled();
}

void Interactable::Reflect(Reflector& r) { r.Field("baseSortOrder", baseSortOrder); }
