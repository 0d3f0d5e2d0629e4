#pragma once
// A sprite: a rectangle of art pixels in a texture, with a pivot and a scale.
// Loaded from content/sprites/**/*.px (text pixel maps) and **/*.png; named
// by file stem, or "stem:frame" for the named frames of a .px file.
#include <string>
#include "engine/scene/GameObject.h"  // Reflect.h needs it complete
#include "engine/assets/Reflect.h"
#include "engine/base/Math.h"

class Texture;

struct Sprite {
    std::string name;
    int width = 0, height = 0;  // art pixels
    Vec2 pivot{0.5f, 0.5f};     // fraction of the size, from the bottom-left corner
    float pixelsPerUnit = 25;
    const Texture* texture = nullptr;
    int textureX = 0, textureY = 0;  // top-left of the rectangle in the texture

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // The pivot in art pixels from the bottom-left corner.
    Vec2 PivotPixels() const { return {pivot.x * width, pivot.y * height}; }
    // Alpha (0..255) of the art pixel at (x, y), top row first.
    int AlphaAt(int x, int y) const;
};

// A sprite name in content; an unknown name is a content error. "" is none.
template <>
struct FieldCodec<const Sprite*> {
    static void Read(const ContentValue& v, const Sprite*& out, Reflector& r);
};

#include "engine/render/Sprites.h"
