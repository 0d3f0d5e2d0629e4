/*
 * Keeps the cameras, their targets and the images in step with the chosen resolution.
 * FormatForResolution may be called every frame: camera size and pixel rectangle are set each
 * time, while targets are replaced only when a value differs from the previous call. Every target
 * made is also recorded in a list, which OnDestroy uses to release what is left.
 */
#include "game/pixel/RenderTextureSetter.h"

#include <algorithm>
#include "engine/scene/GameObject.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(RenderTextureSetter);

void RenderTextureSetter::FormatForResolution(int width, int height, int scaleFactor) {
    // The previous sizes start at 0, so the first call with a real size creates the targets.
    const bool changed = width != prevScreenWidth || height != prevScreenHeight || scaleFactor != prevScaleFactor ||
                         displayDivisor != prevDisplayDivisor;
    for (size_t i = 0; i < pixelSceneCameras.size(); ++i) {
        Camera* c = pixelSceneCameras[i].Get();
        if (!c) continue;
        RawImage* m = i < renderImages.size() ? renderImages[i].Get() : nullptr;
        // The orthographic size is half the visible height: 270 pixels at 100 per unit give 1.35.
        c->orthographicSize = float(height / 2) / pixelsPerUnit;
        if (changed) {
            CleanUpCurrentRenderTexture(c);
            RenderTexture* target = CreateRenderTexture(width, height);
            c->targetTexture = target;
            if (m) {
                m->texture = target;
                const int divisor = displayDivisor > 0 ? displayDivisor : 1;
                // The divisor shrinks only the displayed size: a 640 x 280 target at factor 1 and
                // divisor 2 is shown at 320 x 140.
                m->size = {float(width * scaleFactor / divisor), float(height * scaleFactor / divisor)};
            }
        }
        const PixelRect rect = c->GetPixelRect();
        c->SetPixelRect({rect.x, rect.y, float(width), float(height)});
        RenderTexture* shown = m ? m->texture.Get() : nullptr;
        // Records the target an image shows once only, and only if its width matches.
        if (shown && shown->Width() == width &&
            std::find(renderTextures.begin(), renderTextures.end(), Ref<RenderTexture>(shown)) == renderTextures.end())
            renderTextures.push_back(shown);
    }
    prevScreenWidth = width;
    prevScreenHeight = height;
    prevScaleFactor = scaleFactor;
    prevDisplayDivisor = displayDivisor;
}

RenderTexture* RenderTextureSetter::CreateRenderTexture(int width, int height) {
    RenderTexture* target = RenderTexture::Create(width, height);
    created.push_back(target);
    return target;
}

void RenderTextureSetter::CleanUpCurrentRenderTexture(Camera* cam) {
    if (!cam) return;
    RenderTexture* target = cam->targetTexture.Get();
    if (!target) return;
    // Detached first, so the camera does not keep pointing at a destroyed target.
    cam->targetTexture = nullptr;
    RenderTexture::Destroy(target);
}

void RenderTextureSetter::OnDestroy() {
    for (Ref<RenderTexture>& target : created)
        if (RenderTexture* t = target.Get()) RenderTexture::Destroy(t);
    created.clear();
}

void RenderTextureSetter::Reflect(Reflector& r) {
    r.Field("pixelSceneCameras", pixelSceneCameras);
    r.Field("renderImages", renderImages);
    r.Field("pixelsPerUnit", pixelsPerUnit);
}
