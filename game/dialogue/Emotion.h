#pragma once
// The moods a dialogue line can switch to with "[e:Name]".
#include <cstdint>
#include <optional>
#include <string_view>
#include "engine/assets/Reflect.h"

enum class Emotion : int32_t {
    None = 0,
    Neutral = 1,
    Quiet = 2,
    Happy = 3,
    Sad = 4,
    Angry = 5,
    Surprised = 6,
    NUM_EMOTIONS = 7,
};

DECLARE_ENUM_NAMES(Emotion, {"None", Emotion::None}, {"Neutral", Emotion::Neutral}, {"Quiet", Emotion::Quiet},
                   {"Happy", Emotion::Happy}, {"Sad", Emotion::Sad}, {"Angry", Emotion::Angry},
                   {"Surprised", Emotion::Surprised}, {"NUM_EMOTIONS", Emotion::NUM_EMOTIONS})

// An emotion by its exact (case-sensitive) name or by the number of one of
// its values; nothing for any other text.
std::optional<Emotion> EmotionFromName(std::string_view text);
