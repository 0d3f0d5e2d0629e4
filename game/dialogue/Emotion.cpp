/*
 * Converts text to an Emotion, trying the declared names before a decimal number.
 */
#include "game/dialogue/Emotion.h"
#include <charconv>

std::optional<Emotion> EmotionFromName(std::string_view text) {
    for (auto& [name, value] : EnumNames<Emotion>::values)
        if (name == text) return value;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the text: "3" gives Happy, "3x" nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (number < 0 || number > int(Emotion::NUM_EMOTIONS)) return std::nullopt;
    return Emotion(number);
}
