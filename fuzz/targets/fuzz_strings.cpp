// A strings table: any text gives texts only for keys code names, or errors
// with their place, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include <toml++/toml.h>
#include "engine/assets/StringTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
#if TOML_EXCEPTIONS
    toml::table table;
    try {
        table = toml::parse(std::string_view(text), std::string_view("strings.toml"));
    } catch (const toml::parse_error&) {
        return 0;
    }
#else
    toml::parse_result result = toml::parse(std::string_view(text), std::string_view("strings.toml"));
    if (!result) return 0;
    toml::table table = std::move(result).table();
#endif
    StringTable::Texts texts;
    std::vector<std::string> errors;
    StringTable::Read(table, texts, errors);
    for (const auto& [key, value] : texts)
        if (!StringTable::Named(key)) std::abort();
    for (const std::string& error : errors)
        if (error.rfind("strings.toml:", 0) != 0) std::abort();  // every error has its place
    return 0;
}
