// Input scripts (--input): any text gives events or one error line, never a crash.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptedInput> events;
    std::string error;
    InputScript::Parse(text, "fuzz.txt", events, error);
    return 0;
}
