/*
 * Builds a sound effect from parsed recipe text and renders it to samples. Parse sorts the
 * settings before the first header into mastering and loop options and turns each [layer] into one
 * set of voice parameters. Render mixes the layers at their start times, closes the loop or pads
 * the end, and hands the mix to mastering, which needs the final loop shape because it filters
 * across the seam.
 */
#include "tools/synth/SfxRecipe.h"

#include <cmath>

#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"
#include "tools/synth/SampleBuffer.h"
#include "tools/synth/Voice.h"

namespace {

// Room after a one-shot's last voice for the DC blocker's tail to die away;
// the silence left over is trimmed when the clip is mastered.
constexpr double END_PADDING_SECONDS = 0.05;

void RejectTracks(const std::string& file, const RecipeSection& section) {
    if (!section.tracks.empty()) {
        const RecipeTrack& track = section.tracks.front();
        throw RecipeError(file, track.line, track.column, "effects have no tracks; use 'key = value'");
    }
}

}  // namespace

SfxRecipe SfxRecipe::Parse(const RecipeText& text) {
    SfxRecipe recipe;
    recipe.file = text.File();
    const std::string& file = recipe.file;
    for (const RecipeSection& section : text.Sections()) {
        RejectTracks(file, section);
        if (section.header.empty()) {
            for (const RecipeEntry& entry : section.entries) {
                // Mastering gets the first look at each setting; false means the key isn't one of
                // its own, though a bad value for its own key throws.
                if (recipe.mastering.ApplyEntry(file, entry)) continue;
                if (entry.key == "loop")
                    recipe.loop = RecipeValue::Flag(file, entry);
                else if (entry.key == "crossfade")
                    recipe.crossfade = RecipeValue::Number(file, entry, 0.001, 2);
                else
                    throw RecipeError(file, entry.line, entry.keyColumn,
                                      "unknown setting '" + entry.key + "' before the first [layer]");
            }
            continue;
        }
        if (section.header.size() != 1 || section.header[0] != "layer") {
            throw RecipeError(file, section.line, 1, "effects have only [layer] sections");
        }
        VoiceParams voice;
        // Seeds follow layer order, 1, 2 and so on, so layers start out with different seeds and
        // the same recipe gets the same ones each time. Inserting a layer shifts the seeds of
        // those after it.
        voice.seed = static_cast<uint32_t>(recipe.layers.size() + 1);
        for (const RecipeEntry& entry : section.entries) {
            if (!ApplyVoiceEntry(voice, file, entry)) {
                throw RecipeError(file, entry.line, entry.keyColumn, "unknown layer setting '" + entry.key + "'");
            }
        }
        recipe.layers.push_back(voice);
    }
    if (recipe.layers.empty()) throw RecipeError(file, 1, 1, "an effect needs at least one [layer]");
    return recipe;
}

std::vector<float> SfxRecipe::Render(int sampleRate) const {
    std::vector<float> mix;
    for (const VoiceParams& layer : layers) {
        // A start of 0.25 s at 48000 Hz is frame 12000. The mix grows to fit, so layers may come
        // in any order.
        const size_t offset = static_cast<size_t>(std::llround(layer.start * sampleRate));
        SampleBuffer::MixInto(mix, Voice::Render(layer, sampleRate), offset);
    }
    if (loop) {
        // The loop comes out shorter than the mix by the crossfade, or by half the mix if the
        // crossfade is longer than that.
        SampleBuffer::CrossfadeLoop(mix, static_cast<size_t>(crossfade * sampleRate));
    } else {
        mix.resize(mix.size() + static_cast<size_t>(END_PADDING_SECONDS * sampleRate), 0.0f);
    }
    // Checked before mastering, since no gain can bring silence up to a target level.
    if (SampleBuffer::Peak(mix) < 1e-6f) throw RecipeError(file, 1, 1, "the effect renders to silence");
    mastering.Apply(mix, sampleRate, loop, file);
    return mix;
}
