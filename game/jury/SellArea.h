#pragma once
// The drop zone where bench jurors are sold: 1 cash, or 2 while a juror
// with the ExtraSell trait sits on the bench. The shop shows and hides it.
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class Camera;
class JurorInteractable;
class TextRenderer;
struct Rect;

class SellArea : public ManagedBehaviour {
public:
    COMPONENT_TYPE(SellArea)


    static inline Ref<SellArea> instance;

    Ref<Camera> cam;
    Ref<TextRenderer> sellHintText;
    // Whether an ExtraSell juror was on the bench at the last update.
    bool hasSalesman = false;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void ManagedUpdate() override;

    // The world rectangle of the area's box collider.
    Rect Bounds() const;
    // 2 while a salesman was on the bench at the last update, else 1.
    int Price() const;
    void SellJuror(JurorInteractable* juror);
    void CamShake();
};
