#pragma once
// Owns the low-resolution targets of the pixel cameras: each camera draws
// into a target of the reference size, and the screen-space image at the
// same index shows it scaled up by the whole-number scale factor. Targets
// are made again only when the size or the factor changes.
#include <vector>
#include "engine/render/Camera.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

class RenderTextureSetter : public Component {
public:
    COMPONENT_TYPE(RenderTextureSetter)

    std::vector<Ref<RenderTexture>> renderTextures;
    std::vector<Ref<Camera>> pixelSceneCameras;
    std::vector<Ref<RawImage>> renderImages;  // entry i shows camera i's target
    int prevScreenWidth = 0;
    int prevScreenHeight = 0;
    int prevScaleFactor = 0;
    // Art pixels per world unit: the camera sees `height` of them from top to
    // bottom. The world of our scenes is drawn at 25.
    float pixelsPerUnit = 100;
    // The images show the targets this many times smaller (see
    // ReferenceResolutionSetter::ScreenDivisor); 1 on screens the band fits.
    int displayDivisor = 1;

    void FormatForResolution(int width, int height, int scaleFactor);
    RenderTexture* CreateRenderTexture(int width, int height);
    void CleanUpCurrentRenderTexture(Camera* cam);
    const std::vector<Ref<RenderTexture>>& RenderTextures() const { return renderTextures; }

    // The targets die with the setter (the scene that made them is going away).
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    std::vector<Ref<RenderTexture>> created;
    int prevDisplayDivisor = 1;
};
