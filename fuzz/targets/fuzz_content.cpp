// Content files (scenes, templates): parsing and reading must never crash.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/ObjectTree.h"

// Parses the input as a template when its first byte is odd and as a scene otherwise, then builds
// any resulting tree; that byte stays in the text, so a leading '#' (35) selects a template.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    bool isTemplate = size > 0 && (data[0] & 1);
    auto tree = ObjectTree::Parse("fuzz", "fuzz.toml", text, isTemplate, errors);
    if (tree) tree->Build(nullptr, errors, true);
    return 0;
}
