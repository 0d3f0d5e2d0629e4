#pragma once
// Sets one colour property of a renderer's own material on the first frame.
#include <string>
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SpriteRenderer;

class SetMaterialColorOnStart : public Component {
public:
    COMPONENT_TYPE(SetMaterialColorOnStart)

    Ref<SpriteRenderer> coloredRenderer;
    Color color = Color::White();
    std::string materialColorId;

    void Start() override;
    void Reflect(Reflector& r) override;
};
