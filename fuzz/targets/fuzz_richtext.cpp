// Rich text markup in any text a scene or a juror file shows.
#include <cstdint>
#include <string_view>
#include "engine/text/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RichText::Parse(text, Color::White(), 26);
    RichText::StripTags(text);
    return 0;
}
