/*
 * Mixes voices on an audio side that the game side steers through numbered commands. The game side
 * keeps its own record of each voice and queues its changes; Render or Advance applies what is
 * queued, moves the voices, publishes their states and positions and then the last number applied.
 * Queries take the published state once that number has reached the voice's latest command, and
 * use the game's record before that. Render sums voices and fading tails into an effects block and
 * a bed block, ducks the bed, and limits the sum.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double LIMITER_RELEASE_SECONDS = 0.08;
// Effects whose peak rises above this duck the music and ambience, by half
// the excess in decibels, at most DUCK_MAX_DB; the duck comes in over about
// 10 ms and lets go over about 300 ms.
constexpr float DUCK_THRESHOLD_DB = -20;
constexpr float DUCK_MAX_DB = 6;
// Both are time constants of an exponential approach: with 0.003 s, 63% of the way is done after 3
// ms and about 96% after 10 ms.
constexpr double DUCK_ATTACK_SECONDS = 0.003;
constexpr double DUCK_RELEASE_SECONDS = 0.3;
// A published word holds the state in its low 2 bits and the position above them in 1/256 frames:
// 10.5 becomes 2688, then 10752 once shifted, plus the state.
constexpr int STATE_BITS = 2;
constexpr double POSITION_SCALE = 256;

}  // namespace

// The release factor is the share of the way back to unity covered per frame: 1 - exp(-1 / 3840),
// about 0.00026, at 48000 Hz. It reads the checked member, so sampleRate must be declared before
// limiterRelease.
Mixer::Mixer(int sampleRate)
    : sampleRate(sampleRate > 0 ? sampleRate : 48000),
      limiterRelease(static_cast<float>(1 - std::exp(-1 / (LIMITER_RELEASE_SECONDS * this->sampleRate)))) {
    backlog.reserve(256);
    retired.reserve(256);
    limiterHeld.fill(1);
}

// ---------------------------------------------------------------- game side

Mixer::GameVoice* Mixer::Find(VoiceId voice) const {
    if (!voice.Valid() || voice.index >= MAX_VOICES) return nullptr;
    GameVoice& v = gameVoices[voice.index];
    // A handle can outlive its voice. Once the slot is reused the generations differ, and the old
    // handle finds nothing instead of steering the new owner's sound.
    if (!v.inUse || v.generation != voice.generation) return nullptr;
    // While a command is still on its way the game's own record stands, so IsPlaying is true right
    // after Play even if nothing has been mixed yet.
    if (Caught(v)) {
        // The audio side has applied everything we asked; it knows whether the clip ran out.
        const uint64_t packed = published[voice.index].load(std::memory_order_acquire);
        v.state = static_cast<State>(packed & ((1u << STATE_BITS) - 1));
        v.position = static_cast<double>(packed >> STATE_BITS) / POSITION_SCALE;
    }
    return &v;
}

bool Mixer::Caught(const GameVoice& voice) const {
    // Pairs with the release store that Render and Advance make after publishing, so a voice that
    // counts as caught up has its matching state visible too.
    return appliedSequence.load(std::memory_order_acquire) >= voice.lastSequence;
}

void Mixer::Send(Command command, GameVoice& voice) {
    command.sequence = nextSequence++;
    voice.lastSequence = command.sequence;
    // Pushes directly only when nothing is waiting; otherwise a newer command would overtake older
    // ones in the backlog.
    if (backlog.empty() && queue.Push(command)) return;
    backlog.push_back(command);
}

void Mixer::Retire(std::shared_ptr<const AudioClip> clip, uint64_t sequence) {
    // Commands carry a bare pointer, so the game side holds on to the clip until the audio side
    // has applied the command that takes it off the voice.
    if (clip) retired.emplace_back(sequence, std::move(clip));
}

VoiceId Mixer::CreateVoice() {
    for (uint16_t i = 0; i < MAX_VOICES; ++i) {
        GameVoice& v = gameVoices[i];
        if (v.inUse) continue;
        // Wraps from 65535 to 1, so no handle is given out with generation 0.
        v.generation = static_cast<uint16_t>(v.generation == UINT16_MAX ? 1 : v.generation + 1);
        v.inUse = true;
        v.state = State::Stopped;
        v.position = 0;
        ++voicesInUse;
        Send({.op = Op::Reset, .index = i}, v);
        return {i, v.generation};
    }
    return {};
}

void Mixer::DestroyVoice(VoiceId voice) {
    GameVoice* v = Find(voice);
    if (!v) return;
    Send({.op = Op::Release, .index = voice.index}, *v);
    // Tagged with the number of the Release just sent. Retiring first would use an older number
    // and could drop the clip while the voice still plays it.
    Retire(std::move(v->clip), v->lastSequence);
    v->clip.reset();
    v->inUse = false;
    --voicesInUse;
}

void Mixer::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    GameVoice* v = Find(voice);
    if (!v) return;
    // Converts on the calling thread, so the first mix of the clip does not have to.
    if (clip && convertOnSet) clip->Data();
    Send({.op = Op::SetClip, .index = voice.index, .clip = clip.get()}, *v);
    Retire(std::move(v->clip), v->lastSequence);
    v->clip = std::move(clip);
    v->state = State::Stopped;
    v->position = 0;
}

void Mixer::Play(VoiceId voice) {
    GameVoice* v = Find(voice);
    if (!v || !v->clip || v->state == State::Playing) return;
    // The same test as in Apply, so both sides agree: a stopped voice that was moved to the clip's
    // end starts over from 0.
    if (v->state == State::Stopped && v->position >= static_cast<double>(v->clip->Frames())) v->position = 0;
    v->state = State::Playing;
    Send({.op = Op::Play, .index = voice.index}, *v);
}

void Mixer::Stop(VoiceId voice) {
    GameVoice* v = Find(voice);
    if (!v) return;
    v->state = State::Stopped;
    v->position = 0;
    Send({.op = Op::Stop, .index = voice.index}, *v);
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    GameVoice* v = Find(voice);
    if (!v) return;
    // Only playing voices pause and only paused ones resume. Anything else returns without a
    // command, so resuming cannot start a stopped voice.
    if (paused && v->state == State::Playing)
        v->state = State::Paused;
    else if (!paused && v->state == State::Paused)
        v->state = State::Playing;
    else
        return;
    Send({.op = paused ? Op::Pause : Op::Resume, .index = voice.index}, *v);
}

void Mixer::Seek(VoiceId voice, double seconds) {
    GameVoice* v = Find(voice);
    if (!v || !v->clip) return;
    const double frames = static_cast<double>(v->clip->Frames());
    // Counts in the clip's own rate, not the mixer's: 0.5 s into a 44100 Hz clip is frame 22050.
    // The end itself is a valid position.
    v->position = std::clamp(seconds * v->clip->SampleRate(), 0.0, frames);
    Send({.op = Op::Seek, .index = voice.index, .position = v->position}, *v);
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    if (GameVoice* v = Find(voice)) {
        Send({.op = Op::Volume, .index = voice.index, .value = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f},
             *v);
    }
}

void Mixer::SetBus(VoiceId voice, AudioBus bus) {
    if (GameVoice* v = Find(voice)) Send({.op = Op::Bus, .index = voice.index, .value = float(bus)}, *v);
}

void Mixer::SetBusGain(AudioBus bus, float gain) {
    // Not a voice's command: queued in order like one, without a voice record.
    Command command{
        .op = Op::BusGain, .index = uint16_t(bus), .value = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f};
    command.sequence = nextSequence++;
    if (backlog.empty() && queue.Push(command)) return;
    backlog.push_back(command);
}

void Mixer::SetPan(VoiceId voice, float pan) {
    if (GameVoice* v = Find(voice))
        Send({.op = Op::Pan, .index = voice.index, .value = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f}, *v);
}

// A second factor beside SetBusGain's. The mix multiplies a voice's volume by both, so either can
// change without overwriting the other.
void Mixer::SetBusLevel(AudioBus bus, float level) {
    Command command{
        .op = Op::BusLevel, .index = uint16_t(bus), .value = std::isfinite(level) ? std::max(level, 0.0f) : 0.0f};
    command.sequence = nextSequence++;
    if (backlog.empty() && queue.Push(command)) return;
    backlog.push_back(command);
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
    if (GameVoice* v = Find(voice)) {
        // Negative pitch becomes 0, which holds the position still. MixInside converts the step to
        // an unsigned number and could not run backwards.
        Send({.op = Op::Pitch,
              .index = voice.index,
              .value = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, MAX_PITCH) : 1.0f},
             *v);
    }
}

void Mixer::SetLooping(VoiceId voice, bool looping) {
    if (GameVoice* v = Find(voice)) Send({.op = Op::Looping, .index = voice.index, .flag = looping}, *v);
}

void Mixer::SetLowPass(VoiceId voice, float cutoff) {
    if (GameVoice* v = Find(voice)) {
        Send({.op = Op::LowPass, .index = voice.index, .value = std::isfinite(cutoff) ? cutoff : 0.0f}, *v);
    }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    const GameVoice* v = Find(voice);
    return v && v->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId voice) const {
    const GameVoice* v = Find(voice);
    return v && v->state == State::Paused;
}

double Mixer::Position(VoiceId voice) const {
    const GameVoice* v = Find(voice);
    if (!v || !v->clip) return 0;
    return v->position / v->clip->SampleRate();
}

void Mixer::Update() {
    // Waiting commands go out in order until the queue is full again, and the rest stay for the
    // next call.
    size_t sent = 0;
    while (sent < backlog.size() && queue.Push(backlog[sent])) ++sent;
    backlog.erase(backlog.begin(), backlog.begin() + static_cast<std::ptrdiff_t>(sent));

    const uint64_t applied = appliedSequence.load(std::memory_order_acquire);
    // Clips are let go here, on the game side, so the audio side does not spend its time freeing
    // samples.
    std::erase_if(retired, [applied](const auto& entry) { return entry.first <= applied; });
}

// --------------------------------------------------------------- audio side

void Mixer::CutToTail(AudioVoice& voice) {
    // A sounding voice about to stop or jump leaves a copy in a free tail, which plays on from the
    // same place while its gain falls to 0, so the cut does not click. If no tail is free the
    // sound ends abruptly. The voice's own gain becomes 0, so whatever it plays next ramps up from
    // silence.
    if (voice.state == State::Playing && voice.clip && voice.gain > 0) {
        for (Tail& tail : tails) {
            if (tail.active) continue;
            tail.voice = voice;
            tail.active = true;
            break;
        }
    }
    voice.gain = 0;
}

void Mixer::Apply(const Command& c) {
    // Bus commands are handled first because their index is a bus number and must not select a
    // voice.
    if (c.op == Op::BusGain) {
        busGains[std::min<size_t>(c.index, BUS_COUNT - 1)] = c.value;
        return;
    }
    if (c.op == Op::BusLevel) {
        busLevels[std::min<size_t>(c.index, BUS_COUNT - 1)] = c.value;
        return;
    }
    AudioVoice& v = audioVoices[c.index];
    switch (c.op) {
        case Op::Reset:
        case Op::Release:
            CutToTail(v);
            v = AudioVoice{};
            break;
        case Op::SetClip:
            CutToTail(v);
            v.clip = c.clip;
            v.state = State::Stopped;
            v.position = 0;
            break;
        case Op::Play:
            if (!v.clip || v.state == State::Playing) break;
            if (v.state == State::Stopped && v.position >= static_cast<double>(v.clip->Frames())) v.position = 0;
            v.state = State::Playing;
            v.gain = 0;
            break;
        case Op::Stop:
            CutToTail(v);
            v.state = State::Stopped;
            v.position = 0;
            break;
        case Op::Pause:
            if (v.state != State::Playing) break;
            CutToTail(v);
            v.state = State::Paused;
            break;
        case Op::Resume:
            if (v.state == State::Paused) v.state = State::Playing;
            break;
        case Op::Seek:
            CutToTail(v);
            v.position = c.position;
            break;
        case Op::Volume: v.volume = c.value; break;
        case Op::Bus: v.bus = uint8_t(std::clamp(int(c.value), 0, BUS_COUNT - 1)); break;
        case Op::BusGain:
        case Op::BusLevel: break;  // not a voice's: handled above
        case Op::Pan: {
            // Constant power: the two gains' squares sum to 2 at every pan, 1 and 1 in the middle.
            const double angle = (c.value + 1) * std::numbers::pi / 4;
            // Pan -1 gives angle 0 and gains of 1.41 and 0; pan 1 gives a quarter turn and the
            // reverse.
            v.panLeft = static_cast<float>(std::numbers::sqrt2 * std::cos(angle));
            v.panRight = static_cast<float>(std::numbers::sqrt2 * std::sin(angle));
            break;
        }
        case Op::Pitch: v.pitch = c.value; break;
        case Op::Looping: v.looping = c.flag; break;
        case Op::LowPass:
            if (c.value <= 0) {
                v.filtered = false;
                break;
            }
            // Only a filter being switched on starts with an empty history. A new cutoff on a
            // running one keeps it, so the sound carries on without a break.
            if (!v.filtered) v.filter.Reset();
            v.filtered = true;
            v.filter.SetCutoff(c.value, sampleRate);
            break;
    }
}

void Mixer::Publish(int index) {
    const AudioVoice& v = audioVoices[index];
    // Most voices rest at 0 (stopped): no rounding call for them.
    const uint64_t position = v.position > 0 ? static_cast<uint64_t>(std::llround(v.position * POSITION_SCALE)) : 0;
    // State and position share one word, so a reader cannot pair the state of one call with the
    // position of another.
    published[index].store(position << STATE_BITS | static_cast<uint64_t>(v.state), std::memory_order_release);
}

namespace {

constexpr float RAMP_STEP = 1.0f / Mixer::RAMP_FRAMES;

// Moves linearly, so 0 to 1 takes RAMP_FRAMES frames and a smaller change proportionally fewer.
// min and max land exactly on the target, which is what ends the ramp loop in MixInside.
inline void MoveGain(float& gain, float target) {
    if (gain != target) gain = gain < target ? std::min(gain + RAMP_STEP, target) : std::max(gain - RAMP_STEP, target);
}

}  // namespace

// Does no bounds checks: the caller must make sure that each frame, and with interpolation the one
// after it, lies inside the clip. The template arguments settle channels, filter and interpolation
// outside the loop.
template <int SOURCE_CHANNELS, bool FILTERED, bool INTERPOLATED>
void Mixer::MixInside(AudioVoice& v, float* __restrict mix, int frames, double step, float target) {
    const float* __restrict data = v.clip->Data();
    constexpr int C = SOURCE_CHANNELS;
    constexpr double FIXED_ONE = 4294967296.0;
    // Locals, so the compiler need not assume the mix buffer aliases the voice's
    // state; the position in 32.32 fixed point keeps the loop in integer steps.
    const uint64_t start = static_cast<uint64_t>(v.position * FIXED_ONE);
    const uint64_t increment = static_cast<uint64_t>(step * FIXED_ONE);
    BiquadLowPass filter = v.filter;
    float gain = v.gain;
    const float panLeft = v.panLeft, panRight = v.panRight;

    auto sampleAt = [&](int i, float& left, float& right) {
        // The upper 32 bits are the clip frame and the lower 32 the fraction: from 10.5 at step
        // 1.5, i = 2 gives 13.5, so frame 13 and t = 0.5.
        const uint64_t position = start + increment * static_cast<uint64_t>(i);
        const float* p = data + static_cast<size_t>(position >> 32) * C;
        if constexpr (INTERPOLATED) {
            const float t = static_cast<float>(position & 0xffffffffu) * (1.0f / 4294967296.0f);
            left = p[0] + (p[C] - p[0]) * t;
            right = C == 2 ? p[1] + (p[C + 1] - p[1]) * t : left;
        } else {
            left = p[0];
            right = C == 2 ? p[1] : left;
        }
        if constexpr (FILTERED) {
            // A mono clip is filtered once, as channel 0, and the result serves both sides.
            left = filter.Process(left, 0);
            right = C == 2 ? filter.Process(right, 1) : left;
        }
    };

    int i = 0;
    for (; i < frames && gain != target; ++i) {
        float left, right;
        sampleAt(i, left, right);
        MoveGain(gain, target);
        mix[2 * i] += left * gain * panLeft;
        mix[2 * i + 1] += right * gain * panRight;
    }
    // Steady gain: the loop the mixer spends nearly all its time in.
    const float gainLeft = gain * panLeft, gainRight = gain * panRight;
    for (; i < frames; ++i) {
        float left, right;
        sampleAt(i, left, right);
        mix[2 * i] += left * gainLeft;
        mix[2 * i + 1] += right * gainRight;
    }
    v.position = static_cast<double>(start + increment * static_cast<uint64_t>(frames)) / FIXED_ONE;
    v.gain = gain;
    if constexpr (FILTERED) v.filter = filter;
}

// Takes the frames MixInside cannot, next to the clip's end. In a looping clip of 100 frames,
// position 99.25 blends three quarters of frame 99 with a quarter of frame 0; a one-shot blends
// towards silence instead.
void Mixer::MixOneFrame(AudioVoice& v, float* mix, double step, float target) {
    const AudioClip& clip = *v.clip;
    const float* data = clip.Data();
    const long long length = clip.Frames();
    const int channels = clip.Channels();
    // Outside the clip is the other end when looping, silence otherwise.
    auto at = [&](long long frame, int channel) -> float {
        if (frame < 0 || frame >= length) {
            if (!v.looping) return 0.0f;
            frame %= length;
            if (frame < 0) frame += length;
        }
        return data[frame * channels + channel];
    };
    const long long index = static_cast<long long>(v.position);
    const float t = static_cast<float>(v.position - static_cast<double>(index));
    float out[CHANNELS];
    for (int c = 0; c < CHANNELS; ++c) {
        const int source = c < channels ? c : channels - 1;
        const float a = at(index, source);
        const float s = a + (at(index + 1, source) - a) * t;
        out[c] = v.filtered ? v.filter.Process(s, c) : s;
    }
    MoveGain(v.gain, target);
    mix[0] += out[0] * v.gain * v.panLeft;
    mix[1] += out[1] * v.gain * v.panRight;
    v.position += step;
}

void Mixer::MixVoice(AudioVoice& v, int frames, bool fadeOut) {
    // Buses other than these two, voices included, land in the effects block and therefore duck
    // the bed.
    const bool bed = v.bus == uint8_t(AudioBus::Music) || v.bus == uint8_t(AudioBus::Ambience);
    MixVoiceInto(v, bed ? bedBlock.data() : effectsBlock.data(), frames, fadeOut);
}

void Mixer::MixVoiceInto(AudioVoice& v, float* mix, int frames, bool fadeOut) {
    const AudioClip& clip = *v.clip;
    const double length = static_cast<double>(clip.Frames());
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix steps by 0.91875.
    const double step = static_cast<double>(v.pitch) * clip.SampleRate() / sampleRate;
    const float target = fadeOut ? 0.0f : v.volume * busGains[v.bus] * busLevels[v.bus];
    const bool stereo = clip.Channels() == 2;
    // At step 1 from a whole position each output frame falls exactly on a clip frame and stays
    // so, and blending can be skipped.
    const bool interpolated = step != 1.0 || v.position != std::floor(v.position);

    for (int i = 0; i < frames;) {
        if (v.position >= length) {
            if (!v.looping) {
                v.state = State::Stopped;
                v.position = 0;
                v.gain = 0;
                return;
            }
            // Keeps the overshoot, so the loop does not drift: 101.5 in a clip of 100 frames
            // continues at 1.5.
            v.position = std::fmod(v.position, length);
        }
        // Frames from here whose two interpolation points stay inside the clip.
        long long inside = 0;
        // Length 100, position 90 and step 2 give 4.5, so 4 frames go to MixInside and the next
        // goes to MixOneFrame. At step 0 the position does not move, so the whole block qualifies.
        if (v.position < length - 1) {
            inside = step > 0 ? static_cast<long long>((length - 1 - v.position) / step) : frames;
        }
        if (inside > 0) {
            const int count = static_cast<int>(std::min<long long>(inside, frames - i));
            float* at = mix + 2 * i;
            if (stereo) {
                if (v.filtered)
                    interpolated ? MixInside<2, true, true>(v, at, count, step, target)
                                 : MixInside<2, true, false>(v, at, count, step, target);
                else
                    interpolated ? MixInside<2, false, true>(v, at, count, step, target)
                                 : MixInside<2, false, false>(v, at, count, step, target);
            } else {
                if (v.filtered)
                    interpolated ? MixInside<1, true, true>(v, at, count, step, target)
                                 : MixInside<1, true, false>(v, at, count, step, target);
                else
                    interpolated ? MixInside<1, false, true>(v, at, count, step, target)
                                 : MixInside<1, false, false>(v, at, count, step, target);
            }
            i += count;
        } else {
            MixOneFrame(v, mix + 2 * i, step, target);
            ++i;
        }
        if (fadeOut && v.gain <= 0) return;
    }
}

void Mixer::Duck(int frames) {
    float peak = 0;
    for (int i = 0; i < frames * CHANNELS; ++i) peak = std::max(peak, std::abs(effectsBlock[static_cast<size_t>(i)]));
    const double seconds = static_cast<double>(frames) / sampleRate;
    // Rises to a louder peak at once and otherwise decays by the block's length in seconds, so a
    // short last block decays less.
    duckEnvelope = std::max(peak, duckEnvelope * static_cast<float>(std::exp(-seconds / DUCK_RELEASE_SECONDS)));
    // A peak of 0.25 is about -12 dB, 8 above the threshold, so the target is a 4 dB cut, a gain
    // of 0.63. From -8 dB upwards the cut stays at 6 dB.
    const float over = duckEnvelope > 0 ? 20 * std::log10(duckEnvelope) - DUCK_THRESHOLD_DB : 0.0f;
    const float target = std::pow(10.0f, -std::clamp(over * 0.5f, 0.0f, DUCK_MAX_DB) / 20);
    const double time = target < duckGain ? DUCK_ATTACK_SECONDS : DUCK_RELEASE_SECONDS;
    const float next = duckGain + (target - duckGain) * static_cast<float>(1 - std::exp(-seconds / time));
    // The gain glides across the block, so a duck never steps.
    for (int i = 0; i < frames; ++i) {
        // Counting from i + 1 ends the block on the new gain, which is where the next block
        // starts.
        const float gain = duckGain + (next - duckGain) * static_cast<float>(i + 1) / static_cast<float>(frames);
        for (int c = 0; c < CHANNELS; ++c) {
            const size_t at = static_cast<size_t>(i * CHANNELS + c);
            effectsBlock[at] += bedBlock[at] * gain;
        }
    }
    duckGain = next;
}

// Takes in one frame and gives back the one from LIMITER_DELAY_FRAMES earlier, so the gain can
// already be falling when a peak comes out. The gain is the least that the window needs, released
// slowly and then averaged to smooth its steps. Returns the gain applied, which Limit uses for its
// count.
float Mixer::LimitFrame(float& left, float& right) {
    const float peak = std::max({limiterPeaks[0].Feed(left), limiterPeaks[1].Feed(right), std::abs(left), std::abs(right)});
    const size_t heldSize = limiterHeld.size();
    const float need = peak > LIMIT ? LIMIT / peak : 1.0f;
    // The least gain any frame of the last LIMITER_DELAY_FRAMES + 1 needs.
    constexpr size_t MASK = NEEDS_CAPACITY - 1;
    while (needsBack > needsFront && limiterNeeds[(needsBack - 1) & MASK].gain >= need) --needsBack;
    // The gains in this ring rise from front to back, since the loop above drops those a newer
    // frame matches or undercuts: needs of 0.9, 0.5 and 0.7 leave 0.5 and 0.7. The front is
    // therefore the window's least, and entries leave it by age.
    limiterNeeds[needsBack++ & MASK] = {limiterFrame, need};
    while (limiterNeeds[needsFront & MASK].frame + LIMITER_DELAY_FRAMES < limiterFrame) ++needsFront;
    const float least = limiterNeeds[needsFront & MASK].gain;
    // Drops to a lower need immediately but climbs back by a small share per frame, and not above
    // what the window allows.
    limiterReleased = std::min(least, limiterReleased + (1 - limiterReleased) * limiterRelease);
    const size_t slot = limiterFrame % heldSize;
    // The sum is kept by swapping the oldest gain for the newest, so averaging does not cost more
    // with a longer window.
    limiterHeldSum += static_cast<double>(limiterReleased) - limiterHeld[slot];
    limiterHeld[slot] = limiterReleased;
    // A long stretch at unity sets the sum exactly, so rounding never builds up.
    framesAtUnity = limiterReleased >= 1 ? framesAtUnity + 1 : 0;
    if (framesAtUnity >= static_cast<int>(heldSize)) limiterHeldSum = static_cast<double>(heldSize);
    const float gain = static_cast<float>(limiterHeldSum / static_cast<double>(heldSize));

    // Read before it is overwritten: this slot still holds the frame from LIMITER_DELAY_FRAMES
    // ago.
    const size_t delayed = static_cast<size_t>(limiterFrame % LIMITER_DELAY_FRAMES) * CHANNELS;
    const float outLeft = limiterDelay[delayed], outRight = limiterDelay[delayed + 1];
    limiterDelay[delayed] = left;
    limiterDelay[delayed + 1] = right;
    ++limiterFrame;
    left = std::clamp(outLeft * gain, -1.0f, 1.0f);
    right = std::clamp(outRight * gain, -1.0f, 1.0f);
    return gain;
}

void Mixer::Limit(const float* mix, float* out, int frames) {
    // A frame counts as limited only when its gain lies more than LIMITED_DB below unity.
    const float limitedGain = std::pow(10.0f, -LIMITED_DB / 20);
    uint64_t limited = 0;
    for (int i = 0; i < frames; ++i) {
        float left = mix[2 * i], right = mix[2 * i + 1];
        if (LimitFrame(left, right) < limitedGain) ++limited;
        out[2 * i] = left;
        out[2 * i + 1] = right;
    }
    renderedFrames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    limitedFrames.fetch_add(limited, std::memory_order_relaxed);
}

// Empties the queue and returns the last number, or the old one if nothing was queued. The caller
// stores it only after Publish, so that the number does not appear ahead of the states it stands
// for.
uint64_t Mixer::ApplyCommands() {
    Command command;
    uint64_t last = appliedSequence.load(std::memory_order_relaxed);
    while (queue.Pop(command)) {
        Apply(command);
        last = command.sequence;
    }
    return last;
}

// Moves a voice as MixVoiceInto would but makes no samples. With 100 frames, position 98 and step
// 1, a call for 2 frames ends at 100 still playing, and the next call stops the voice.
void Mixer::AdvanceVoice(AudioVoice& v, int frames) const {
    const double length = static_cast<double>(v.clip->Frames());
    const double step = static_cast<double>(v.pitch) * v.clip->SampleRate() / sampleRate;
    v.gain = v.volume;
    // A mix notices the end only at the start of a frame: a voice whose last
    // frame of this call still lies inside its clip plays on into the next.
    const double last = v.position + step * (frames - 1);
    v.position += step * frames;
    if (last < length) return;
    if (v.looping && length > 0) {
        v.position = std::fmod(v.position, length);
        return;
    }
    v.state = State::Stopped;
    v.position = 0;
    v.gain = 0;
}

void Mixer::Advance(int frames) {
    const uint64_t last = ApplyCommands();
    for (AudioVoice& v : audioVoices)
        if (v.state == State::Playing && v.clip) AdvanceVoice(v, frames);
    // Tails only ring out; unheard, they end at once.
    for (Tail& tail : tails) tail.active = false;
    for (int i = 0; i < MAX_VOICES; ++i) Publish(i);
    appliedSequence.store(last, std::memory_order_release);
}

void Mixer::Render(float* out, int frames) {
    // Commands take effect before the first block; those sent during the call may wait for the
    // next one.
    const uint64_t last = ApplyCommands();
    for (int done = 0; done < frames;) {
        const int count = std::min(BLOCK_FRAMES, frames - done);
        std::fill(effectsBlock.begin(), effectsBlock.begin() + count * CHANNELS, 0.0f);
        std::fill(bedBlock.begin(), bedBlock.begin() + count * CHANNELS, 0.0f);
        for (AudioVoice& v : audioVoices) {
            if (v.state == State::Playing && v.clip) MixVoice(v, count, false);
        }
        for (Tail& tail : tails) {
            if (!tail.active) continue;
            MixVoice(tail.voice, count, true);
            // Frees the tail once it is silent or its clip has run out.
            tail.active = tail.voice.state == State::Playing && tail.voice.gain > 0;
        }
        // Adds the ducked bed into the effects block, which is why Limit reads only that one.
        Duck(count);
        Limit(effectsBlock.data(), out + done * CHANNELS, count);
        done += count;
    }
    for (int i = 0; i < MAX_VOICES; ++i) Publish(i);
    appliedSequence.store(last, std::memory_order_release);
}
