#pragma once
// Draws a sprite at its object: the sprite's pivot sits on the object's
// position, the picture turns and scales with the transform, one art pixel
// is 1 / pixelsPerUnit world units. The Animator sets `sprite` per frame.
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

enum class SpriteDrawMode { Simple, Tiled };
DECLARE_ENUM_NAMES(SpriteDrawMode, {"Simple", SpriteDrawMode::Simple}, {"Tiled", SpriteDrawMode::Tiled})

class SpriteRenderer : public Renderer {
public:
    COMPONENT_TYPE(SpriteRenderer)

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    // Tiled: the sprite repeats over `size` (world units) around the pivot.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};

    Material& GetMaterial() { return material; }
    const Material& GetMaterial() const { return material; }
    // The picture drawn now: "_MainTex" when set, else `sprite`.
    const Sprite* DrawnSprite() const;

    void Draw(DrawContext& context) override;
    bool GetWorldBounds(WorldBounds& out) const override;
    bool IsOpaqueRectangle() const override;
    void Reflect(Reflector& r) override;

private:
    Material material;
};
