// Animator controllers: any text gives controllers or errors with their
// place, never a crash. Every frame name that starts with "s" is a sprite.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimatorControllers.h"
#include "engine/assets/ContentValue.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Sprite sprite{"s", 1, 1};
    ContentValue doc;
    std::string error;
    if (!ParseContentText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml", doc, error))
        return 0;
    std::vector<AnimatorController> controllers;
    std::vector<std::string> errors;
    AnimatorControllers::ParseFile(
        doc, "fuzz", [](std::string_view name) { return !name.empty() && name.front() == 's' ? &sprite : nullptr; },
        controllers, errors);
    return 0;
}
