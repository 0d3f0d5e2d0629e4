#pragma once
// A renderer's own material instance: named colour, float and texture
// properties. The sprite renderer honours "_MainTex" (replaces the drawn
// picture), "_Color" (tints it) and "_ScrollSpeed" (x, y: texture sizes per
// second the tiled picture scrolls by). Other names are kept and ignored.
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Math.h"

struct Sprite;

class Material {
public:
    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    // A null sprite clears the property.
    void SetTexture(std::string_view name, const Sprite* value);

    bool HasColor(std::string_view name) const;
    Color GetColor(std::string_view name) const;            // white when unset
    float GetFloat(std::string_view name) const;            // 0 when unset
    const Sprite* GetTexture(std::string_view name) const;  // null when unset

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };
    std::vector<Property<Color>> colors;
    std::vector<Property<float>> floats;
    std::vector<Property<const Sprite*>> textures;
};
