// The scene list (scenes/build.toml): any text gives scene names that each
// make a safe file name inside the content folder, or errors with their
// place, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/Content.h"
#include "engine/assets/ContentValue.h"
#include "engine/assets/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ContentValue build;
    std::string error;
    if (!ParseContentText(std::string_view(reinterpret_cast<const char*>(data), size), "build.toml", build, error))
        return 0;
    std::vector<const ContentValue*> scenes;
    std::vector<std::string> errors;
    const bool listed = SceneManager::ReadOrder(build, scenes, errors);
    if (!listed && (errors.empty() || !scenes.empty())) std::abort();
    for (const ContentValue* scene : scenes)
        if (scene->kind != ContentValue::Kind::String || scene->text.empty() ||
            !Content::IsSafeRelativePath(scene->text + ".toml"))
            std::abort();
    for (const std::string& line : errors)
        if (line.rfind("build.toml:", 0) != 0) std::abort();
    return 0;
}
