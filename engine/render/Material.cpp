/*
 * Keeps named properties in three separate lists, one per value type, searched from the front by
 * name. Set overwrites an existing entry or appends a new one, so a name occurs at most once per
 * list. Find gives the getters a pointer into the list, or null, which they turn into a default.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace {
template <class List, class T>
void Set(List& list, std::string_view name, T value) {
    for (auto& p : list)
        if (p.name == name) {
            p.value = value;
            return;
        }
    list.push_back({std::string(name), value});
}

template <class List>
auto* Find(const List& list, std::string_view name) {
    for (auto& p : list)
        if (p.name == name) return &p;
    // The cast gives both returns the same type, which auto needs; decltype never runs front(), so
    // an empty list is fine.
    return static_cast<decltype(&list.front())>(nullptr);
}
}  // namespace

void Material::SetColor(std::string_view name, Color value) { Set(colors, name, value); }
void Material::SetFloat(std::string_view name, float value) { Set(floats, name, value); }

void Material::SetTexture(std::string_view name, const Sprite* value) {
    if (value) {
        Set(textures, name, value);
        return;
    }
    textures.erase(std::remove_if(textures.begin(), textures.end(), [&](auto& p) { return p.name == name; }),
                   textures.end());
}

bool Material::HasColor(std::string_view name) const { return Find(colors, name) != nullptr; }

Color Material::GetColor(std::string_view name) const {
    auto* p = Find(colors, name);
    return p ? p->value : Color::White();
}

float Material::GetFloat(std::string_view name) const {
    auto* p = Find(floats, name);
    return p ? p->value : 0.f;
}

const Sprite* Material::GetTexture(std::string_view name) const {
    auto* p = Find(textures, name);
    return p ? p->value : nullptr;
}
