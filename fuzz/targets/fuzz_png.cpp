// PNG files: any bytes give pixels or one error with its byte, never a crash.
#include <cstdint>
#include <string>
#include <string_view>
#include "engine/assets/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PixelImage image;
    std::string error;
    DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), image, error);
    return 0;
}
