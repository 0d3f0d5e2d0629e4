/*
 * Turns the sections of a recipe text into a song and renders it to mono samples. Parse reads the
 * sections in file order, so an instrument must stand above the patterns that use it, while the
 * order of patterns is resolved last, once their names are known. Parsing checks every name it
 * stores, and Render relies on that when it looks up patterns and instruments. Render places the
 * notes on a grid of steps, mixes one voice per note, then fits the mix to its length and masters
 * it.
 */
#include "tools/synth/SongRecipe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"
#include "tools/synth/SampleBuffer.h"
#include "tools/synth/Voice.h"

namespace {

// Room after a piece's last note for the DC blocker's tail to die away; the
// silence left over is trimmed when the clip is mastered.
constexpr double END_PADDING_SECONDS = 0.05;
constexpr double MAX_SONG_SECONDS = 600;

// "C4", "F#3", "Bb2" -> Hz (A4 = 440); negative when the token is not a note.
double NoteFrequency(const std::string& token) {
    // Semitones above C, since octave numbers change at C: A4 and B4 lie 9 and 11 above C4, not
    // below it.
    static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return -1;
    int semitone = SEMITONES[token[0] - 'A'];
    size_t i = 1;
    if (token[i] == '#') {
        ++semitone;
        ++i;
    } else if (token[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one character, the octave digit, must be left after the letter and accidental; the
    // size test comes first, so "C#" fails before a digit is looked for.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return -1;
    // MIDI numbering puts C4 at 60 and A4 at 69. Bb2 gives 12 * 3 + 10 = 46, which is 23 semitones
    // below A4 or about 116.5 Hz.
    const int midi = 12 * (token[i] - '0' + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

}  // namespace

SongRecipe SongRecipe::Parse(const RecipeText& text) {
    SongRecipe song;
    song.file = text.File();
    for (const RecipeSection& section : text.Sections()) {
        if (section.header.empty())
            song.ParseSettings(section);
        else if (section.header[0] == "instrument")
            song.ParseInstrument(section);
        else if (section.header[0] == "pattern")
            song.ParsePattern(section);
        else
            throw RecipeError(song.file, section.line, 1, "songs have [instrument NAME] and [pattern NAME] sections");
    }
    if (song.patterns.empty()) throw RecipeError(song.file, 1, 1, "a song needs at least one [pattern]");
    // Resolved only after the loop, because the settings may name patterns that are defined
    // further down. Without an order, each pattern plays once as it appears in the file.
    if (song.orderEntry)
        song.ParseOrder(*song.orderEntry);
    else
        song.order = song.patternsInFileOrder;
    return song;
}

void SongRecipe::ParseSettings(const RecipeSection& section) {
    if (!section.tracks.empty()) {
        throw RecipeError(file, section.tracks[0].line, section.tracks[0].column, "tracks belong in a [pattern]");
    }
    // The casts drop any fraction, so 2.5 steps per beat become 2. The mastering branch does its
    // work inside the condition: true means the entry has been taken.
    for (const RecipeEntry& entry : section.entries) {
        if (entry.key == "tempo")
            tempo = RecipeValue::Number(file, entry, 20, 400);
        else if (entry.key == "steps_per_beat")
            stepsPerBeat = static_cast<int>(RecipeValue::Number(file, entry, 1, 16));
        else if (entry.key == "beats_per_bar")
            beatsPerBar = static_cast<int>(RecipeValue::Number(file, entry, 1, 16));
        else if (entry.key == "loop")
            loop = RecipeValue::Flag(file, entry);
        else if (mastering.ApplyEntry(file, entry))
            continue;
        else if (entry.key == "order")
            orderEntry = entry;
        else
            throw RecipeError(file, entry.line, entry.keyColumn, "unknown song setting '" + entry.key + "'");
    }
}

void SongRecipe::ParseInstrument(const RecipeSection& section) {
    if (section.header.size() != 2) throw RecipeError(file, section.line, 1, "write [instrument NAME]");
    const std::string& name = section.header[1];
    if (instruments.count(name)) throw RecipeError(file, section.line, 1, "instrument '" + name + "' is defined twice");
    if (!section.tracks.empty()) {
        throw RecipeError(file, section.tracks[0].line, section.tracks[0].column, "tracks belong in a [pattern]");
    }
    Instrument instrument;
    // Seeds start 1000 apart (1000, 2000, ...) in order of definition, so moving an instrument in
    // the file changes its default seed.
    instrument.voice.seed = static_cast<uint32_t>(1000 * (instruments.size() + 1));
    for (const RecipeEntry& entry : section.entries) {
        // Render works out the sustain of each note and places it by its step, so values given
        // here would conflict with the grid.
        if (entry.key == "sustain" || entry.key == "start") {
            throw RecipeError(file, entry.line, entry.keyColumn,
                              "'" + entry.key + "' comes from the notes; use 'gate' to shorten notes");
        }
        if (entry.key == "gate")
            instrument.gate = RecipeValue::Number(file, entry, 0.01, 1);
        else if (!ApplyVoiceEntry(instrument.voice, file, entry)) {
            throw RecipeError(file, entry.line, entry.keyColumn, "unknown instrument setting '" + entry.key + "'");
        }
    }
    instruments[name] = instrument;
}

void SongRecipe::ParsePattern(const RecipeSection& section) {
    if (section.header.size() != 2) throw RecipeError(file, section.line, 1, "write [pattern NAME]");
    const std::string& name = section.header[1];
    if (patterns.count(name)) throw RecipeError(file, section.line, 1, "pattern '" + name + "' is defined twice");
    if (!section.entries.empty()) {
        const RecipeEntry& entry = section.entries[0];
        throw RecipeError(file, entry.line, entry.keyColumn, "a pattern holds only 'instrument: notes' lines");
    }
    if (section.tracks.empty()) throw RecipeError(file, section.line, 1, "pattern '" + name + "' has no tracks");
    Pattern pattern;
    // -1 means no length is known yet: ParseTrack sets it from the first track and holds the later
    // ones to it.
    pattern.steps = -1;
    for (const RecipeTrack& line : section.tracks) pattern.tracks.push_back(ParseTrack(line, pattern.steps));
    patterns[name] = pattern;
    patternsInFileOrder.push_back(name);
}

// Walks the tokens with a step counter that every token except '|' advances by one. "C4 - | . x"
// gives a note at step 0 of length 2, another at step 3 of length 1, and 4 steps in all.
SongRecipe::Track SongRecipe::ParseTrack(const RecipeTrack& line, int& steps) const {
    const auto instrument = instruments.find(line.name);
    if (instrument == instruments.end()) {
        throw RecipeError(file, line.line, line.column, "no instrument named '" + line.name + "' above this line");
    }
    Track track;
    track.instrument = line.name;
    int step = 0;
    for (const RecipeToken& token : line.tokens) {
        if (token.text == "|") continue;
        if (token.text == ".") {
            ++step;
            continue;
        }
        if (token.text == "-") {
            // The last note must end exactly at this step. After "C4 ." it ended at step 1 while
            // the counter is at 2, so a '-' there is an error; a bar line in between does no harm.
            if (track.notes.empty() || track.notes.back().step + track.notes.back().length != step) {
                throw RecipeError(file, line.line, token.column, "'-' holds a note, but no note sounds here");
            }
            ++track.notes.back().length;
            ++step;
            continue;
        }
        // 'x' plays the instrument at its own frequency, and the -1 for an unreadable note is
        // caught by the check below.
        const double frequency = token.text == "x" ? instrument->second.voice.frequency : NoteFrequency(token.text);
        if (frequency <= 0) {
            throw RecipeError(file, line.line, token.column,
                              "'" + token.text + "' is not a note (C4, F#3, Bb2), 'x', '-', '.' or '|'");
        }
        track.notes.push_back({frequency, step, 1});
        ++step;
    }
    if (steps >= 0 && step != steps) {
        throw RecipeError(file, line.line, line.column,
                          fmt::format("track has {} steps, the pattern's first track {}", step, steps));
    }
    // Reached by a track with no tokens or only bar lines. It comes before the assignment, so a
    // stored step count is at least 1.
    if (step == 0) throw RecipeError(file, line.line, line.column, "track has no steps");
    steps = step;
    return track;
}

// Names are separated by whitespace and may repeat; a pattern plays each time it is named.
void SongRecipe::ParseOrder(const RecipeEntry& entry) {
    std::istringstream words(entry.value);
    std::string name;
    while (words >> name) {
        if (!patterns.count(name)) {
            throw RecipeError(file, entry.line, entry.valueColumn, "order names an unknown pattern '" + name + "'");
        }
        order.push_back(name);
    }
}

// Tempo 120 with 4 steps per beat gives 60 / 480 = 0.125 s.
double SongRecipe::StepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }

std::vector<float> SongRecipe::Render(int sampleRate) const {
    const double stepSeconds = StepSeconds();
    std::vector<float> mix;
    int patternStart = 0;
    uint32_t noteCount = 0;
    for (const std::string& name : order) {
        const Pattern& pattern = patterns.at(name);
        for (const Track& track : pattern.tracks) {
            const Instrument& instrument = instruments.at(track.instrument);
            for (const Note& note : track.notes) {
                VoiceParams voice = instrument.voice;
                voice.frequency = note.frequency;
                // The gated length includes the attack: 2 steps of 0.125 s at gate 0.9 make 0.225
                // s, so an attack of 0.01 leaves 0.215 s of sustain. An attack longer than that
                // leaves zero, not a negative time.
                voice.sustain = std::max(0.0, note.length * stepSeconds * instrument.gate - voice.attack);
                // The counter runs through the whole song, so repeated notes get different seeds,
                // yet the same recipe gives the same ones on every run.
                voice.seed += ++noteCount;
                // Computed from the whole step count rather than by adding up frames, so rounding
                // errors do not build up over the song.
                const double start = (patternStart + note.step) * stepSeconds;
                SampleBuffer::MixInto(mix, Voice::Render(voice, sampleRate),
                                      static_cast<size_t>(std::llround(start * sampleRate)));
            }
        }
        patternStart += pattern.steps;
    }
    // The length of the grid, with closing rests but without the ringing of the last notes. A loop
    // is cut to it to keep time.
    const double length = patternStart * stepSeconds;
    if (length > MAX_SONG_SECONDS)
        throw RecipeError(file, 1, 1,
                          fmt::format("the song lasts {:.0f} s, more than {:.0f}", length, MAX_SONG_SECONDS));
    if (loop)
        SampleBuffer::WrapTail(mix, static_cast<size_t>(std::llround(length * sampleRate)));
    else {
        // Keeps whichever is longer, the ringing notes or the grid, so neither a tail nor closing
        // rests are lost before the padding is added.
        const size_t frames = std::max(mix.size(), static_cast<size_t>(std::llround(length * sampleRate)));
        mix.resize(frames + static_cast<size_t>(END_PADDING_SECONDS * sampleRate), 0.0f);
    }
    if (SampleBuffer::Peak(mix) < 1e-6f) throw RecipeError(file, 1, 1, "the song renders to silence");
    mastering.Apply(mix, sampleRate, loop, file);
    return mix;
}
