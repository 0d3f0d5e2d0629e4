/*
 * Runs a drag as a two-state machine: StartDrag records where the object and the pointer were,
 * ManagedUpdate moves the object by the pointer's travel since then, and EndDrag returns it to
 * idle. The static currentDraggable is shared by all draggables and is set and cleared together
 * with the state. Bounds are applied last, as a glide when a drag ends or as a correction each
 * frame.
 */
#include "game/interaction/DraggableInteractable.h"
#include <cmath>
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/interaction/DraggableBoundsArea.h"
#include "game/interaction/GameCursor.h"
#include "game/pixel/PixelSnapElement.h"

REGISTER_COMPONENT(DraggableInteractable);

namespace {
Vec3 RoundToPixel(Vec2 p) { return PixelSnapElement::RoundToPixel(Vec3(p)); }
}  // namespace

void DraggableInteractable::ResetStatics() {
    currentDraggable.Reset();
    CurrentDraggableStarted.Clear();
    CurrentDraggableEnded.Clear();
}

void DraggableInteractable::OnCursorSelectStart() {
    // The flag is read here and not in StartDrag, so code can still start a drag while it is set,
    // and setting it during a drag does not end that drag.
    if (!draggingDisabled) StartDrag();
}

void DraggableInteractable::StartDrag() {
    // One drag at a time: a drag started by code while another runs ends that one first.
    DraggableInteractable* other = CurrentDraggable();
    // This must come before currentDraggable changes: EndDrag reports CurrentDraggable() to its
    // listeners and then clears it, which would otherwise hit the new drag.
    if (other && other != this && other->dragState == State::Dragging) other->EndDrag();

    currentDraggable = this;
    CurrentDraggableStarted.Raise(this);
    dragState = State::Dragging;
    dragStartPos = transform().Position().XY();
    GameCursor* cursor = GameCursor::instance.Get();
    // Without a cursor both start points are equal.
    dragStartCursorPos = cursor ? cursor->PointerWorldPosition().XY() : dragStartPos;
    // A glide left over from an earlier drag would otherwise keep moving the object against the
    // pointer.
    Tween::Stop(&gameObject());
    OnDragStart();
    DragStarted.Raise();
}

void DraggableInteractable::EndDrag() {
    // Raised before the reset so that listeners still receive the draggable that is ending.
    CurrentDraggableEnded.Raise(CurrentDraggable());
    currentDraggable.Reset();
    dragState = State::Idle;
    TweenBackIntoBounds();
    OnDragEnd();
    DragEnded.Raise();
}

void DraggableInteractable::ManagedUpdate() {
    if (dragState == State::Dragging) {
        // The object follows once more in the frame of the release, so it is dropped at the
        // pointer's final position.
        FollowCursor();
        if (InteractionEnded()) EndDrag();
    }
    // Runs after the follow step, and when idle too, so a locked area has the last word on this
    // frame's position.
    UpdateOutOfBoundsBehaviour();
}

void DraggableInteractable::FollowCursor() {
    GameCursor* cursor = GameCursor::instance.Get();
    if (!cursor) return;
    Vec2 pointer = cursor->PointerWorldPosition().XY();
    // Keeps the grip point: an object at (2, 1) grabbed at (2.5, 1) goes to (3.5, 3) when the
    // pointer reaches (4, 3). Snapping would put it at (4, 3).
    Vec2 target = snapToCursorCenter ? pointer : dragStartPos + (pointer - dragStartCursorPos);
    transform().SetPosition(RoundToPixel(target));
}

bool DraggableInteractable::InteractionEnded() {
    GameCursor* cursor = GameCursor::instance.Get();
    return Input::GetMouseButtonUp(0) || (cursor && cursor->DisableInput.True()) || !CollisionEnabled();
}

void DraggableInteractable::TweenBackIntoBounds() {
    DraggableBoundsArea* area = boundsArea.Get();
    if (!area || area->OutOfBoundsBehaviour() != DraggableBoundsArea::OutOfBoundsBehaviourType::TweenReturn) return;
    Vec2 p = GetPositionForBounds();
    Rect bounds = area->Bounds();
    if (bounds.Contains(p)) return;
    // The closest point is where the collider's centre belongs, so the offset converts it back to
    // an object position. With bounds from -3 to 3 on both axes, an object at (5, 0) and its
    // centre at (5, 1), the centre goes to (3, 1) and the object to (3, 0).
    Tween::Move(&gameObject(), RoundToPixel(bounds.ClosestPoint(p) + GetColliderOffset()), RETURN_DURATION,
                {.curve = &Curves::StrongEaseOut()});
}

void DraggableInteractable::UpdateOutOfBoundsBehaviour() {
    DraggableBoundsArea* area = boundsArea.Get();
    if (!area) return;
    Rect bounds = area->Bounds();
    if (bounds.Contains(transform().Position().XY()) ||
        area->OutOfBoundsBehaviour() != DraggableBoundsArea::OutOfBoundsBehaviourType::LockedWithin)
        return;
    transform().SetPosition(RoundToPixel(bounds.ClosestPoint(GetPositionForBounds()) + GetColliderOffset()));
}

bool DraggableInteractable::HasColliderOffset() const {
    BoxCollider2D* c = Collider();
    return c && (c->offset.x != 0 || c->offset.y != 0);
}

Vec2 DraggableInteractable::GetPositionForBounds() const {
    return HasColliderOffset() ? Collider()->Bounds().Center() : transform().Position().XY();
}

Vec2 DraggableInteractable::GetColliderOffset() const {
    if (!HasColliderOffset()) return {0, 0};
    // Measured from the world-space bounds, not from the collider's own offset field, so it can be
    // added to world positions.
    return transform().Position().XY() - Collider()->Bounds().Center();
}

void DraggableInteractable::SetBoundsArea(DraggableBoundsArea* area) { boundsArea = area; }

void DraggableInteractable::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("snapToCursorCenter", snapToCursorCenter);
    r.Field("boundsArea", boundsArea);
}
