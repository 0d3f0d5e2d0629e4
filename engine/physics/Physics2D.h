#pragma once
// Ray casts against the box colliders of the scene. A zero direction asks
// which colliders lie under a point. Only enabled colliders on active objects
// whose layer is in the mask are hit. Hits come nearest first; among equally
// near hits (every hit of a point query), the collider created first comes
// first, so a run is the same every time.
#include <string_view>
#include <vector>
#include "engine/base/Math.h"

class BoxCollider2D;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;  // null: no hit
    Vec2 point;                         // where the ray enters the box (the origin when inside)
    float distance = 0;                 // from the origin along the ray
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int ALL_LAYERS = -1;
    static constexpr int LAYER_COUNT = 32;

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = ALL_LAYERS);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask = ALL_LAYERS);
    // The bit of one layer (0..31), or 0 for a layer outside that range.
    static int LayerBit(int layer);
    // "Default" is layer 0; a layer may also be named by its number ("5").
    // -1 when the name is neither.
    static int NameToLayer(std::string_view name);
};
