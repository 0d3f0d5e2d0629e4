#pragma once
// The one cursor of the game: follows the pointer in world space, squashes
// its picture on press and grows it back on release, and turns presses and
// releases of the primary button into events on interactables. What lies
// under the pointer is decided only at the moment of a press.
#include <string>
#include <vector>
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"
#include "game/core/ReferenceSetToggle.h"

class Interactable;
class SpriteRenderer;
struct RaycastHit2D;

class GameCursor : public ManagedBehaviour {
public:
    COMPONENT_TYPE(GameCursor)

    // The press ray cast reaches this far; the sort-order query further.
    static constexpr float PRESS_RAY_DISTANCE = 100;
    static constexpr float QUERY_RAY_DISTANCE = 1000;
    static constexpr float SCALE_DURATION = 0.05f;
    static constexpr const char* RELEASE_LOG_LINE = "---------------------------------";

    static inline Ref<GameCursor> instance;

    Ref<Interactable> cursorDownInteractable;
    ReferenceSetToggle DisableMovement;
    // While anyone holds it: presses and releases are ignored, nothing is
    // entered and every drag ends.
    ReferenceSetToggle DisableInput;
    Ref<SpriteRenderer> cursorRenderer;
    float defaultCursorScale = 1;
    float pressedCursorScale = 1;
    std::vector<std::string> excludedLayers;

    Interactable* CurrentInteractable() const;
    void SetCurrentInteractable(Interactable* interactable);

    // The pointer's world point this frame (depth 0). Read by dragging, so a
    // drag follows the pointer of this very frame whatever the update order.
    Vec3 PointerWorldPosition() const;

    // The press ray cast, with its exit and enter events.
    Interactable* UpdateCurrentInteractable(Interactable* current, const std::vector<std::string>& excludeLayers);
    // Every interactable at the point; the one with the highest SortOrder.
    Interactable* RaycastForInteractable(int layerMask, Vec3 cursorPosition);
    static std::vector<Interactable*> GetInteractablesFromRayHits(const std::vector<RaycastHit2D>& rayHits);

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void ManagedUpdate() override;

private:
    void UpdateMainInput();
    void UpdateDragInput();
    void UpdateVisuals();
    void AnimateCursorScale(float scale);
    static int LayerMaskExcluding(const std::vector<std::string>& layerNames);

    Ref<Interactable> currentInteractable;
};
