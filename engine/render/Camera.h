#pragma once
// An orthographic camera looking down +z at the 2D world. It sees
// 2 x orthographicSize world units from top to bottom, centred on its
// position, and draws into its pixel rectangle of its target texture (or of
// the screen when it has none).
//
// Screen pixels have their origin at the BOTTOM-left, y up. For a camera that
// draws into a target shown on the screen by a RawImage, the screen
// conversions go through that image, so the pointer lands where the player
// sees the picture; viewport conversions never depend on the screen.
#include <vector>
#include "engine/scene/GameObject.h"  // Reflect.h needs it complete
#include "engine/assets/Reflect.h"
#include "engine/base/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left origin
    bool operator==(const PixelRect&) const = default;
};

enum class CameraClearFlags { SolidColor, Nothing };
DECLARE_ENUM_NAMES(CameraClearFlags, {"SolidColor", CameraClearFlags::SolidColor},
                   {"Nothing", CameraClearFlags::Nothing})

class Camera : public Component {
public:
    COMPONENT_TYPE(Camera)

    float orthographicSize = 5;  // half-height, world units
    Color backgroundColor{0, 0, 0, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;  // lower draws first
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;    // bit masks of GameObject::Layer()
    bool mainCamera = true;  // a candidate for Main()
    Ref<RenderTexture> targetTexture;
    // The normalised viewport rectangle inside the target (0..1).
    Vec2 rectPosition{0, 0}, rectSize{1, 1};

    // The enabled main-camera candidate with the lowest depth, or null.
    static Camera* Main();
    // Every enabled camera in drawing order: targets first, then by depth.
    static void AllInDrawOrder(std::vector<Camera*>& out);

    // In pixels of the target (or of the screen).
    PixelRect GetPixelRect() const;
    // Keeps the rectangle relative to the target, so a new target size moves it.
    void SetPixelRect(PixelRect rect);
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // z of the result is the world z (screen z = distance in front of the camera).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // (0,0) bottom-left to (1,1) top-right of the view; z = distance in front.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // The world rectangle the camera sees.
    void ViewBounds(Vec2& min, Vec2& max) const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The enabled cameras in the order they were enabled, so finding the main
    // one each frame does not walk every component.
    static inline std::vector<Camera*> enabled;
};
