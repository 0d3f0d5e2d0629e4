// WAV files: any bytes give a clip or one error with its byte, never a crash.
#include <cstdint>
#include <string>
#include <string_view>
#include "engine/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    WavReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
    return 0;
}
