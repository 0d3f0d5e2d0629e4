#pragma once
// A chiptune piece: instruments (voices whose pitch and length come from the
// notes), patterns of tracks on a step grid, and an order of patterns.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/synth/Mastering.h"
#include "tools/synth/RecipeText.h"
#include "tools/synth/VoiceParams.h"

class SongRecipe {
public:
    static SongRecipe Parse(const RecipeText& text);  // throws RecipeError
    std::vector<float> Render(int sampleRate) const;  // throws RecipeError on silence
    // Seconds of one bar: beats_per_bar beats at the tempo.
    double BarSeconds() const { return 60.0 / tempo * beatsPerBar; }

private:
    struct Instrument {
        VoiceParams voice;
        double gate = 0.9;  // part of a note's length that is held before the release
    };
    struct Note {
        double frequency = 0;
        int step = 0;
        int length = 0;
    };
    struct Track {
        std::string instrument;
        std::vector<Note> notes;
    };
    struct Pattern {
        int steps = 0;
        std::vector<Track> tracks;
    };

    void ParseSettings(const RecipeSection& section);
    void ParseInstrument(const RecipeSection& section);
    void ParsePattern(const RecipeSection& section);
    void ParseOrder(const RecipeEntry& entry);
    Track ParseTrack(const RecipeTrack& line, int& steps) const;
    double StepSeconds() const;

    std::string file;
    double tempo = 120;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    bool loop = false;
    Mastering mastering;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<std::string> patternsInFileOrder;
    std::vector<std::string> order;
    std::optional<RecipeEntry> orderEntry;
};
