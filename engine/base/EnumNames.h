#pragma once
// Enumerations by name, for content files and traces. Declare a table once,
// at namespace scope after the enumeration:
//   DECLARE_ENUM_NAMES(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry})
#include <optional>
#include <string_view>
#include <utility>

template <class E>
struct EnumNames;

#define DECLARE_ENUM_NAMES(E, ...)                                                \
    template <>                                                                   \
    struct EnumNames<E> {                                                         \
        static constexpr std::pair<std::string_view, E> values[] = {__VA_ARGS__}; \
    };

// The name of a value; empty for a value outside the table.
template <class E>
std::string_view EnumName(E value) {
    for (auto& [name, v] : EnumNames<E>::values)
        if (v == value) return name;
    return {};
}

// The value of an exact (case-sensitive) name.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (auto& [n, v] : EnumNames<E>::values)
        if (n == name) return v;
    return std::nullopt;
}
