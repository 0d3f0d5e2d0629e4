#pragma once
// A frame-by-frame animation shown as a texture property of the renderer's
// own material ("_MainTex" replaces the drawn picture).
#include <string>
#include <vector>
#include "engine/scene/Object.h"
#include "game/core/FrameByFrameAnimation.h"

class SpriteRenderer;
struct Sprite;

class FrameAnimatingTexture : public FrameByFrameAnimation {
public:
    COMPONENT_TYPE(FrameAnimatingTexture)

    std::vector<const Sprite*> frames;
    std::string texturePropertyId = "_MainTex";
    Ref<SpriteRenderer> renderer;

    int FrameCount() const override { return int(frames.size()); }
    void FindRendererComponent() override;
    void DisplayFrame(int frameIndex) override;
    void Clear() override { SetTexture(nullptr); }
    void SetTexture(const Sprite* texture);
    void Reflect(Reflector& r) override;
};
