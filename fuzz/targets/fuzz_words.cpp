// The line breaker's word list: any text gives words of two or more
// characters, or errors with their place, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include <toml++/toml.h>
#include "engine/text/LineWords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
#if TOML_EXCEPTIONS
    toml::table table;
    try {
        table = toml::parse(std::string_view(text), std::string_view("words.toml"));
    } catch (const toml::parse_error&) {
        return 0;
    }
#else
    toml::parse_result result = toml::parse(std::string_view(text), std::string_view("words.toml"));
    if (!result) return 0;
    toml::table table = std::move(result).table();
#endif
    std::vector<std::u32string> words;
    std::vector<std::string> errors;
    LineWords::Read(table, words, errors);
    for (const std::u32string& word : words)
        if (word.size() < 2) std::abort();
    return 0;
}
