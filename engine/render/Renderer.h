#pragma once
// The base of everything a camera or canvas draws (SpriteRenderer,
// LineRenderer, TextRenderer, RawImage, UIText...).
//
// How a renderer is sorted (RenderQueue):
//  1. Items are renderers without a SortingGroup above them, and the
//     outermost SortingGroups (a group is one item: all its renderers are
//     drawn together, sorted among themselves by these same rules, nested
//     groups included).
//  2. Items are drawn back to front by sorting layer index (SortingLayers:
//     the order of content/render/layers.toml), then sortingOrder, then
//     depth (greater z = farther = earlier), then creation order.
// How it is drawn:
//  - A renderer under a Canvas is drawn by that canvas, in hierarchy order,
//    in canvas space; any other renderer by every camera whose cullingMask
//    holds its object's layer and whose view its WorldBounds touches.
//  - Before a camera draws an object, OnWillRenderObject runs on the
//    object's components (once per camera); after the camera, OnPostRender.
//  - Draw(ctx) is called with the pass's DrawContext (see DrawContext.h).
//  - maskInteraction other than None: drawn only inside (or outside) the
//    union of the active SpriteMasks' shapes (alpha > their alphaCutoff).
#include <string>
#include "engine/scene/GameObject.h"  // Reflect.h needs it complete
#include "engine/assets/Reflect.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class DrawContext;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
DECLARE_ENUM_NAMES(SpriteMaskInteraction, {"None", SpriteMaskInteraction::None},
                   {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                   {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask})

// A world-space rectangle.
struct WorldBounds {
    Vec2 min, max;
};

class Renderer : public Component {
public:
    COMPONENT_TYPE(Renderer)
    Renderer();

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    virtual void Draw(DrawContext& context) = 0;
    // False when the renderer cannot say (it is then always drawn).
    virtual bool GetWorldBounds(WorldBounds& out) const { return false; }
    // Paints its whole upright bounds with opaque pixels (lets a camera skip its clear).
    virtual bool IsOpaqueRectangle() const { return false; }

    // Index of sortingLayerName in SortingLayers (an unknown name sorts as "Default").
    int SortingLayerIndex() const;
    // Creation order, the last tie-break of sorting.
    uint64_t CreationIndex() const { return creationIndex; }
    // Shared with SortingGroup, which sorts against renderers.
    static uint64_t NextCreationIndex();

    // Reads sortingLayerName, sortingOrder and maskInteraction.
    void Reflect(Reflector& r) override;

private:
    uint64_t creationIndex;
    mutable std::string cachedLayerName;
    mutable int cachedLayerIndex = -1;
};
