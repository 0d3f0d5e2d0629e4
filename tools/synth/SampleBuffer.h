#pragma once
// Small operations on mono float buffers used when assembling a recipe.
#include <cstddef>
#include <vector>

class SampleBuffer {
public:
    // Adds `source` into `target` from `offset` on, growing `target` as needed.
    static void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t offset);
    static float Peak(const std::vector<float>& buffer);
    // Scales so the largest magnitude equals `peak`; a silent buffer stays silent.
    static void Normalize(std::vector<float>& buffer, float peak);
    // Folds the last `overlap` frames into the first ones, so the result loops
    // without a seam; the buffer shrinks by `overlap`.
    static void CrossfadeLoop(std::vector<float>& buffer, size_t overlap);
    // Adds everything past `loopFrames` back onto the start (ringing notes carry
    // over into the next pass) and cuts the buffer to `loopFrames`.
    static void WrapTail(std::vector<float>& buffer, size_t loopFrames);
};
