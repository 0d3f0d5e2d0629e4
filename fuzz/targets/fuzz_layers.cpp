// The sorting layers file: any text gives a layer list holding the game's
// own layers, or errors with their place, never a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/ContentValue.h"
#include "engine/render/SortingLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ContentValue doc;
    std::string error;
    if (!ParseContentText(std::string_view(reinterpret_cast<const char*>(data), size), "layers.toml", doc, error))
        return 0;
    std::vector<std::string> names, errors;
    if (!SortingLayers::Parse(doc, names, errors)) {
        if (errors.empty()) std::abort();
        return 0;
    }
    if (std::find(names.begin(), names.end(), "Default") == names.end()) std::abort();
    return 0;
}
