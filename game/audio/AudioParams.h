#pragma once
// The optional parameter records of a play request. Passing none switches
// the feature off.
#include <string>

class AudioParams {
public:
    class Pitch {
    public:
        enum class Variation { Small = 0, Medium = 1, Large = 2, VerySmall = 3 };

        explicit Pitch(float exact);
        // Drawn once, uniformly in [minRandom, maxRandom].
        Pitch(float minRandom, float maxRandom);
        // Drawn once from the preset range of `randomVariation`.
        explicit Pitch(Variation randomVariation);

        float pitch;
    };

    class Repetition {
    public:
        explicit Repetition(float minRepetitionFrequency, std::string entryId = "")
            : minRepetitionFrequency(minRepetitionFrequency), entryId(std::move(entryId)) {}

        float minRepetitionFrequency;  // seconds of real time
        std::string entryId;
    };

    class Randomization {
    public:
        explicit Randomization(bool noRepeating = true) : noRepeating(noRepeating) {}

        bool noRepeating;
    };

    class Distortion {
    public:
        Distortion() = default;

        bool muffled = false;
    };
};
