/*
 * Polls the primary button once per frame and passes the result through three steps: select
 * events, the memory of the pressed object, then the cursor's own picture. A press casts at the
 * pointer, and its hit stays current until a release clears it or the next press replaces it. The
 * ray cast and the picture both take their point from PointerWorldPosition, which asks the camera
 * and falls back to the transform when there is none.
 */
#include "game/interaction/GameCursor.h"
#include <algorithm>
#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/interaction/Interactable.h"

REGISTER_COMPONENT(GameCursor);

Interactable* GameCursor::CurrentInteractable() const { return currentInteractable.Get(); }

void GameCursor::SetCurrentInteractable(Interactable* interactable) { currentInteractable = interactable; }

Vec3 GameCursor::PointerWorldPosition() const {
    const Camera* camera = Camera::Main();
    if (!camera) return Vec3(transform().Position().XY());
    return Vec3(camera->ScreenToWorldPoint(Vec3(Input::MousePosition())).XY());
}

void GameCursor::ManagedInitialize() { instance = this; }

// UpdateDragInput compares against the current interactable, so UpdateMainInput must have settled
// it first.
void GameCursor::ManagedUpdate() {
    UpdateMainInput();
    UpdateDragInput();
    UpdateVisuals();
}

void GameCursor::UpdateMainInput() {
    if (DisableInput.True()) return;
    if (Input::GetMouseButtonDown(0)) {
        // The old interactable goes in so that it can be told of its exit. After a handled release
        // it is null, so pressing the same object again enters it again.
        Interactable* hit = UpdateCurrentInteractable(CurrentInteractable(), excludedLayers);
        SetCurrentInteractable(hit);
        if (hit) {
            hit->CursorSelectStart();
            cursorDownInteractable = hit;
        }
    } else if (Input::GetMouseButtonUp(0) && CurrentInteractable()) {
        Log::Detail(RELEASE_LOG_LINE);
        CurrentInteractable()->CursorSelectEnd();
        SetCurrentInteractable(nullptr);
    }
}

void GameCursor::UpdateDragInput() {
    // While input is disabled a mismatch is left alone, but the button-up reset below still
    // applies.
    if (cursorDownInteractable && !DisableInput.True() && CurrentInteractable() != cursorDownInteractable.Get())
        cursorDownInteractable.Reset();
    if (Input::GetMouseButtonUp(0)) cursorDownInteractable.Reset();
}

void GameCursor::UpdateVisuals() {
    if (const Camera* camera = Camera::Main()) {
        Vec3 p = PointerWorldPosition();
        transform().SetPosition({p.x, p.y, camera->nearClipPlane});
    }
    if (Input::GetMouseButtonUp(0))
        AnimateCursorScale(defaultCursorScale);
    else if (Input::GetMouseButtonDown(0))
        AnimateCursorScale(pressedCursorScale);
}

void GameCursor::AnimateCursorScale(float scale) {
    SpriteRenderer* picture = cursorRenderer.Get();
    if (!picture) return;
    GameObject* target = &picture->gameObject();
    // Passing the present z back in limits the squash to x and y.
    Tween::Scale(target, {scale, scale, target->transform().LocalScale().z}, SCALE_DURATION,
                 {.curve = &Curves::EaseInOut()});
}

Interactable* GameCursor::UpdateCurrentInteractable(Interactable* current,
                                                    const std::vector<std::string>& excludeLayers) {
    const Vec3 point = PointerWorldPosition();
    // The direction is (0, 0), so the cast tests the pointer's point and does not sweep along a
    // line.
    RaycastHit2D hit = Physics2D::Raycast(point.XY(), {0, 0}, PRESS_RAY_DISTANCE, LayerMaskExcluding(excludeLayers));
    if (!hit) return nullptr;
    GameObject& hitObject = hit.collider->gameObject();
    Interactable* found = hitObject.GetComponent<Interactable>();
    if (found != current) {
        // An interactable whose collider is already off gets no exit event.
        if (current && current->CollisionEnabled()) current->CursorExit();
        if (!found || DisableInput.True()) return nullptr;
        found->CursorEnter();
    }
    Log::Detailf("Hit object: {} Hit point: ({:.2f}, {:.2f})", hitObject.Name(), hit.point.x, hit.point.y);
    return found;
}

Interactable* GameCursor::RaycastForInteractable(int layerMask, Vec3 cursorPosition) {
    auto found =
        GetInteractablesFromRayHits(Physics2D::RaycastAll(cursorPosition.XY(), {0, 0}, QUERY_RAY_DISTANCE, layerMask));
    if (found.empty()) return nullptr;
    // The comparison is the other's order minus its own: for 5 against 2 it gives -3, so 5 comes
    // first. The stable sort leaves equal orders in ray-hit order.
    std::stable_sort(found.begin(), found.end(), [](const Interactable* a, const Interactable* b) {
        return a->CompareInteractionSortOrder(*b) < 0;
    });
    return found.front();
}

// Hits without an interactable are dropped; an object hit through two colliders is listed twice.
std::vector<Interactable*> GameCursor::GetInteractablesFromRayHits(const std::vector<RaycastHit2D>& rayHits) {
    std::vector<Interactable*> found;
    for (const RaycastHit2D& hit : rayHits)
        if (Interactable* i = hit.collider->gameObject().GetComponent<Interactable>()) found.push_back(i);
    return found;
}

// Starts from every layer and clears one bit per name, so an empty list excludes nothing.
int GameCursor::LayerMaskExcluding(const std::vector<std::string>& layerNames) {
    int mask = Physics2D::ALL_LAYERS;
    for (const std::string& name : layerNames) mask &= ~Physics2D::LayerBit(Physics2D::NameToLayer(name));
    return mask;
}

void GameCursor::Reflect(Reflector& r) {
    r.Field("cursorRenderer", cursorRenderer);
    r.Field("defaultCursorScale", defaultCursorScale);
    r.Field("pressedCursorScale", pressedCursorScale);
}
