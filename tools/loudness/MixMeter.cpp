/*
 * Measures a mix of any length without holding its samples: only one mean square per 100 ms is
 * kept, plus running peaks. MeasureMixFile walks the chunks of a WAV file, turns the data chunk
 * into floats 4096 frames at a time and hands them to Feed, which carries the filter, peak and
 * step state from one call to the next. Result then builds 400 ms and 3 s windows from the same
 * stored steps, for integrated loudness and range. The format chunk has to come before the data;
 * the limiter statistics may stand on either side of it.
 */
#include "tools/loudness/MixMeter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/Mixer.h"
#include "tools/loudness/Loudness.h"

namespace {

constexpr double STEP_SECONDS = 0.1;
constexpr size_t BLOCK_STEPS = 4;        // 400 ms
constexpr size_t SHORT_TERM_STEPS = 30;  // 3 s
// Both gates serve Range alone; Loudness::Integrated is handed its windows ungated.
constexpr double ABSOLUTE_GATE = -70;
constexpr double RANGE_GATE = -20;
constexpr double RANGE_LOW = 0.10, RANGE_HIGH = 0.95;

// Interpolates between the two nearest ranks: with 11 values a share of 0.95 lands at 9.5, halfway
// between sorted[9] and sorted[10]. The list must not be empty, or size() - 1 wraps round. It is
// taken by value because it is sorted here.
double Percentile(std::vector<double> sorted, double share) {
    std::sort(sorted.begin(), sorted.end());
    const double at = share * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// Mean squares of windows of `steps` 100 ms steps, one a step.
std::vector<double> Windows(const std::vector<double>& stepPowers, size_t steps) {
    std::vector<double> windows;
    double sum = 0;
    // A running sum: each step enters once and leaves `steps` later, so the cost doesn't grow with
    // the window. Ten steps in windows of 4 give 7 results; fewer steps than one window give none.
    for (size_t i = 0; i < stepPowers.size(); ++i) {
        sum += stepPowers[i];
        if (i >= steps) sum -= stepPowers[i - steps];
        // Subtracting steps that have left can round the sum to just below zero in silence, and a
        // negative power has no logarithm.
        if (i + 1 >= steps) windows.push_back(std::max(sum, 0.0) / static_cast<double>(steps));
    }
    return windows;
}

// The relative gate hangs on the mean of the powers, not of the LUFS values, so loud passages
// weigh more. With that mean at -23 LUFS, windows at or below -43 are dropped. The percentiles are
// then taken in LUFS, which makes their difference LU.
double Range(const std::vector<double>& shortTerm) {
    std::vector<double> loud;
    double sum = 0;
    for (double p : shortTerm) {
        if (Loudness::FromPower(p) > ABSOLUTE_GATE) {
            loud.push_back(p);
            sum += p;
        }
    }
    if (loud.empty()) return 0;
    const double gate = Loudness::FromPower(sum / static_cast<double>(loud.size())) + RANGE_GATE;
    std::vector<double> gated;
    for (double p : loud)
        if (Loudness::FromPower(p) > gate) gated.push_back(Loudness::FromPower(p));
    if (gated.empty()) return 0;
    return Percentile(gated, RANGE_HIGH) - Percentile(gated, RANGE_LOW);
}

}  // namespace

// `channels` is declared first in the class and so is set first; the per-channel vectors are sized
// from it. A step is rounded to whole frames: 4800 at 48000 Hz, 1103 at 11025 Hz.
MixMeter::MixMeter(int channelCount, int rate)
    : channels(std::max(channelCount, 1)),
      sampleRate(rate),
      stepFrames(static_cast<size_t>(std::llround(STEP_SECONDS * rate))),
      peaks(static_cast<size_t>(channels)),
      shelves(static_cast<size_t>(channels), KWeighting::Shelf(rate)),
      highPasses(static_cast<size_t>(channels), KWeighting::HighPass(rate)) {}

// `count` is in frames, not samples. Since all state lives in members, cutting the stream into
// other pieces doesn't change the figures.
void MixMeter::Feed(const float* interleaved, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        for (size_t c = 0; c < static_cast<size_t>(channels); ++c) {
            const float x = interleaved[i * static_cast<size_t>(channels) + c];
            peak = std::max(peak, peaks[c].Feed(x));
            const double y = highPasses[c].Process(shelves[c].Process(x));
            // Channels are added without dividing by their number, so the same signal on two
            // channels has twice the power of one.
            stepSum += y * y;
        }
        // An unfinished step at the end is never stored: it counts towards `seconds` and the peak
        // but not towards loudness.
        if (++inStep == stepFrames) {
            stepPowers.push_back(stepSum / static_cast<double>(stepFrames));
            stepSum = 0;
            inStep = 0;
        }
    }
    frames += count;
}

MixFigures MixMeter::Result() const {
    MixFigures figures;
    figures.seconds = static_cast<double>(frames) / sampleRate;
    // The last few samples still sit in the interpolators; flush them through copies.
    float last = peak;
    // Each meter is copied by value, so the zeros never reach the real ones and Feed can go on
    // after a Result.
    for (TruePeak meter : peaks)
        for (int i = 0; i < TruePeak::DELAY; ++i) last = std::max(last, meter.Feed(0));
    figures.truePeakDb = last > 0 ? 20 * std::log10(last) : Loudness::FLOOR;
    figures.integrated = Loudness::Integrated(Windows(stepPowers, BLOCK_STEPS));
    figures.range = Range(Windows(stepPowers, SHORT_TERM_STEPS));
    return figures;
}

namespace {

uint32_t Le32(const unsigned char* b) {
    // The top byte is widened first because shifting it by 24 as an int could run into the sign
    // bit.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
uint16_t Le16(const unsigned char* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

}  // namespace

// `figures` is written only on success; on failure just `error` is set.
bool MeasureMixFile(const std::string& path, MixFigures& figures, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int code = 0, channels = 0, rate = 0, bits = 0;
    bool haveData = false;
    std::optional<MixMeter> meter;
    std::optional<double> limitedShare;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        const uint32_t size = Le32(head + 4);
        // Chunks are padded to an even length, so one of 5 bytes is followed by the next after 6.
        // The position is taken before the body is read, so it holds however much a branch
        // consumes.
        const std::streamoff next = in.tellg() + static_cast<std::streamoff>(size + (size & 1));
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            in.read(reinterpret_cast<char*>(fmt), 16);
            code = Le16(fmt);
            channels = Le16(fmt + 2);
            rate = static_cast<int>(Le32(fmt + 4));
            bits = Le16(fmt + 14);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Channels and rate start at 0, so a data chunk ahead of the format chunk is refused
            // here too.
            const bool supported = channels > 0 && rate > 0 &&
                                   ((code == 3 && bits == 32) || (code == 1 && (bits == 16 || bits == 24)));
            if (!supported) {
                error = "the mix must be 16 or 24-bit PCM or 32-bit float, after a format chunk";
                return false;
            }
            meter.emplace(channels, rate);
            const size_t bytesPerFrame = static_cast<size_t>(channels * bits / 8);
            std::vector<unsigned char> raw(bytesPerFrame * 4096);
            std::vector<float> samples(static_cast<size_t>(channels) * 4096);
            // Whole frames only; leftover bytes of a cut frame are ignored.
            uint64_t left = size / bytesPerFrame;
            while (left > 0) {
                const size_t count = static_cast<size_t>(std::min<uint64_t>(left, 4096));
                if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(count * bytesPerFrame))) {
                    error = "the data chunk ends early";
                    return false;
                }
                for (size_t i = 0; i < count * static_cast<size_t>(channels); ++i) {
                    const unsigned char* at = raw.data() + i * static_cast<size_t>(bits / 8);
                    if (bits == 32) {
                        std::memcpy(&samples[i], at, 4);
                    } else if (bits == 24) {
                        // The three bytes go into the top of the word so that the shift back by 8
                        // extends the sign: 00 00 80 becomes -8388608, which scales to -1.0.
                        const int32_t v = static_cast<int32_t>(at[0] << 8 | at[1] << 16 | static_cast<uint32_t>(at[2]) << 24);
                        samples[i] = static_cast<float>(v >> 8) / 8388608.0f;
                    } else {
                        samples[i] = static_cast<int16_t>(Le16(at)) / 32768.0f;
                    }
                }
                meter->Feed(samples.data(), count);
                left -= count;
            }
            haveData = true;
        } else if (std::string_view(reinterpret_cast<char*>(head), 4) == Mixer::STATISTICS_CHUNK && size >= 16) {
            unsigned char counts[16];
            in.read(reinterpret_cast<char*>(counts), 16);
            const uint64_t rendered = Le32(counts) | uint64_t{Le32(counts + 4)} << 32;
            const uint64_t limited = Le32(counts + 8) | uint64_t{Le32(counts + 12)} << 32;
            // Without rendered frames the share stays unset, which reads as unknown rather than 0.
            if (rendered > 0) limitedShare = static_cast<double>(limited) / static_cast<double>(rendered);
        }
        // A short read leaves the stream failed, and seeking would then do nothing.
        in.clear();
        in.seekg(next);
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    figures = meter->Result();
    // Set last because Result returns fresh figures with no share in them.
    figures.limitedShare = limitedShare;
    return true;
}
