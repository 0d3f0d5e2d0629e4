#pragma once
// The sorting layers, back to front: "Default", "Foreground", "Cursor", or
// the list of content/render/layers.toml (which must hold those three).
#include <string>
#include <string_view>
#include <vector>
#include "engine/scene/GameObject.h"  // Reflect.h needs it complete
#include "engine/assets/Reflect.h"

class SortingLayers {
public:
    static void LoadAll(std::vector<std::string>& errors);
    // The layer list of a layers file's document; false with the errors
    // ("file:line:column: reason") when it is not one.
    static bool Parse(const ContentValue& root, std::vector<std::string>& out, std::vector<std::string>& errors);
    // -1 when unknown.
    static int IndexOf(std::string_view name);
    static int DefaultIndex();
    static const std::vector<std::string>& Names();
    static void Reset();
};

// Reads a sorting layer name in content; a name that is not declared is a
// content error. Use: SortingLayerField field{sortingLayerName}; r.Field("sortingLayerName", field);
struct SortingLayerField {
    std::string& name;
};

template <>
struct FieldCodec<SortingLayerField> {
    static void Read(const ContentValue& v, SortingLayerField& out, Reflector& r);
};
