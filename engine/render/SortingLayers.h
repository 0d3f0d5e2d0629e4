#pragma once
// The sorting layers, back to front: "Default", "Foreground", "Cursor", or
// the list of content/render/layers.toml (which must hold those three).
#include <string>
#include <string_view>
#include <vector>

class SortingLayers {
public:
    static void LoadAll(std::vector<std::string>& errors);
    // -1 when unknown.
    static int IndexOf(std::string_view name);
    static int DefaultIndex();
    static const std::vector<std::string>& Names();
    static void Reset();
};
