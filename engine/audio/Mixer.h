#pragma once
// Our software mixer. The game thread owns voices and changes them through
// the methods below; the changes travel to the audio thread through a
// lock-free queue and are applied at the start of the next Render. Render
// runs on the audio thread (or on the game thread for the null device) and
// neither locks nor allocates.
//
// Clips are held by the game side until the audio side has let go of them,
// so a clip may be dropped by its owner at any time.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/BiquadLowPass.h"
#include "engine/audio/CommandQueue.h"
#include "engine/audio/TruePeak.h"

struct VoiceId {
    uint16_t index = 0;
    uint16_t generation = 0;  // 0: no voice
    bool Valid() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

// The groups of the mix, each with its own level: effects and the voices'
// blips (the effects volume), music and the room's ambience (the music
// volume). Loud effects duck the music and ambience for a moment.
enum class AudioBus : uint8_t { Effects, Music, Ambience, Voices };

class Mixer {
public:
    static constexpr int BUS_COUNT = 4;
    static constexpr int MAX_VOICES = 128;
    static constexpr int CHANNELS = 2;
    // Gain moves at most full scale per this many frames: starts, volume
    // steps and cut-offs become short ramps instead of clicks.
    static constexpr int RAMP_FRAMES = 128;
    // The limiter's ceiling, on the true (4x oversampled) peak: -1.5 dBTP.
    static constexpr float LIMIT = 0.84f;
    // Frames the limiter looks ahead (2 ms): its gain has come down when a peak arrives.
    static constexpr int LOOKAHEAD_FRAMES = 96;
    // How late the mix leaves: the look-ahead and the true-peak detector's own delay.
    static constexpr int LIMITER_DELAY_FRAMES = LOOKAHEAD_FRAMES + 8;
    static constexpr float MAX_PITCH = 8.0f;
    // The limiter counts a frame as limited when it takes away more than this.
    static constexpr float LIMITED_DB = 1.0f;
    // The WAV chunk a recording of the mix ends with: frames rendered and
    // frames limited, two little-endian 64-bit counts.
    static constexpr std::string_view STATISTICS_CHUNK = "jmix";

    struct Statistics {
        uint64_t frames = 0;
        uint64_t limitedFrames = 0;
    };

    explicit Mixer(int sampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate; }

    // ---- game thread ----
    // An invalid id when every voice is taken.
    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);
    // Stops the voice and puts it at the clip's start.
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
    // Whether SetClip converts a clip's samples on the game thread, so the
    // audio thread of a real device never has to (a null device leaves them).
    void ConvertClipsOnSet(bool on) { convertOnSet = on; }
    // From the current position; a voice at the end of its clip starts over.
    void Play(VoiceId voice);
    // Back to the start.
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void Seek(VoiceId voice, double seconds);
    void SetVolume(VoiceId voice, float volume);
    // Playback rate factor, 0 .. MAX_PITCH.
    void SetPitch(VoiceId voice, float pitch);
    void SetLooping(VoiceId voice, bool looping);
    // Cutoff in Hz; 0 or less switches the filter off.
    void SetLowPass(VoiceId voice, float cutoff);
    // Every voice starts on AudioBus::Effects.
    void SetBus(VoiceId voice, AudioBus bus);
    // -1 (left) .. 1 (right), by a constant-power law; 0 at start.
    void SetPan(VoiceId voice, float pan);
    // A linear gain applied to every voice of the bus (1 at start): the player's volume.
    void SetBusGain(AudioBus bus, float gain);
    // The bus's place in the mix (1 at start), a linear factor beside the gain.
    void SetBusLevel(AudioBus bus, float level);

    bool IsPlaying(VoiceId voice) const;  // started, not paused, not finished
    bool IsPaused(VoiceId voice) const;
    double Position(VoiceId voice) const;  // seconds into the clip
    int VoicesInUse() const { return voicesInUse; }
    // What Render has made so far (any thread).
    Statistics Stats() const {
        return {renderedFrames.load(std::memory_order_relaxed), limitedFrames.load(std::memory_order_relaxed)};
    }

    // Once per frame: hands on commands the queue had no room for and
    // releases clips the audio side no longer reads.
    void Update();

    // ---- audio thread ----
    // Writes `frames` interleaved stereo frames.
    void Render(float* out, int frames);
    // Moves every voice on by `frames` as Render would, without making a
    // sample: for a device nobody listens to.
    void Advance(int frames);

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    enum class Op : uint8_t {
        Reset,
        Release,
        SetClip,
        Play,
        Stop,
        Pause,
        Resume,
        Seek,
        Volume,
        Pitch,
        Looping,
        LowPass,
        Bus,
        BusGain,
        BusLevel,
        Pan
    };

    struct Command {
        Op op = Op::Reset;
        uint16_t index = 0;
        bool flag = false;
        float value = 0;
        double position = 0;  // frames of the clip
        const AudioClip* clip = nullptr;
        uint64_t sequence = 0;
    };

    // What the game thread last asked of a voice; answers queries until the
    // audio side has caught up.
    struct GameVoice {
        uint16_t generation = 0;
        bool inUse = false;
        std::shared_ptr<const AudioClip> clip;
        State state = State::Stopped;
        double position = 0;  // frames, as of the last command
        uint64_t lastSequence = 0;
    };

    struct AudioVoice {
        const AudioClip* clip = nullptr;
        State state = State::Stopped;
        double position = 0;
        float pitch = 1;
        float volume = 1;
        float gain = 0;
        float panLeft = 1, panRight = 1;
        bool looping = false;
        bool filtered = false;
        uint8_t bus = 0;
        BiquadLowPass filter;
    };

    // A sound cut off by stop, pause, seek or a new clip, ringing out over
    // RAMP_FRAMES so the cut does not click.
    struct Tail {
        AudioVoice voice;
        bool active = false;
    };
    static constexpr int MAX_TAILS = 32;

    // The voice's game-side record, brought up to date with the audio side.
    GameVoice* Find(VoiceId voice) const;
    void Send(Command command, GameVoice& voice);
    bool Caught(const GameVoice& voice) const;
    void Retire(std::shared_ptr<const AudioClip> clip, uint64_t sequence);

    void Apply(const Command& command);
    void CutToTail(AudioVoice& voice);
    void Publish(int index);
    void MixVoice(AudioVoice& voice, int frames, bool fadeOut);
    void MixVoiceInto(AudioVoice& voice, float* mix, int frames, bool fadeOut);
    void AdvanceVoice(AudioVoice& voice, int frames) const;
    // Applies the commands that have arrived; returns the last one's sequence.
    uint64_t ApplyCommands();
    // The inner loop over frames whose two interpolation points both lie
    // inside the clip; specialised so the common cases carry no branches.
    template <int SOURCE_CHANNELS, bool FILTERED, bool INTERPOLATED>
    static void MixInside(AudioVoice& voice, float* mix, int frames, double step, float target);
    static void MixOneFrame(AudioVoice& voice, float* mix, double step, float target);
    // The music and ambience under the effects, ducked while the effects are loud.
    void Duck(int frames);
    void Limit(const float* mix, float* out, int frames);
    // Takes one frame of the mix in, gives the frame LIMITER_DELAY_FRAMES
    // older out at the limiter's gain; returns that gain.
    float LimitFrame(float& left, float& right);

    int sampleRate;
    int voicesInUse = 0;
    bool convertOnSet = false;

    // Game side.
    mutable std::array<GameVoice, MAX_VOICES> gameVoices{};
    std::vector<Command> backlog;
    std::vector<std::pair<uint64_t, std::shared_ptr<const AudioClip>>> retired;
    uint64_t nextSequence = 1;

    // Shared.
    CommandQueue<Command, 4096> queue;
    std::atomic<uint64_t> appliedSequence{0};
    // Per voice: state in the low 2 bits, position in 1/256 frames above.
    std::array<std::atomic<uint64_t>, MAX_VOICES> published{};

    // Audio side.
    std::array<AudioVoice, MAX_VOICES> audioVoices{};
    std::array<Tail, MAX_TAILS> tails{};
    static constexpr int BLOCK_FRAMES = 256;
    // The effects and voices, and the bed of music and ambience under them.
    std::array<float, BLOCK_FRAMES * CHANNELS> effectsBlock{};
    std::array<float, BLOCK_FRAMES * CHANNELS> bedBlock{};
    std::array<float, BUS_COUNT> busGains{1, 1, 1, 1};
    std::array<float, BUS_COUNT> busLevels{1, 1, 1, 1};
    float duckEnvelope = 0;
    float duckGain = 1;

    // Limiter: the mix delayed by LIMITER_DELAY_FRAMES, the gain each frame
    // needs, and the gains after release, averaged over the look-ahead.
    std::array<float, LIMITER_DELAY_FRAMES * CHANNELS> limiterDelay{};
    // The window's least needed gain, kept as a queue of frames whose needs
    // rise from front to back (a later, smaller need drops those before it).
    struct Need {
        uint64_t frame;
        float gain;
    };
    static constexpr size_t NEEDS_CAPACITY = 256;  // a power of two above the window
    std::array<Need, NEEDS_CAPACITY> limiterNeeds{};
    uint64_t needsFront = 0, needsBack = 0;
    static_assert(NEEDS_CAPACITY > LIMITER_DELAY_FRAMES + 1 && (NEEDS_CAPACITY & (NEEDS_CAPACITY - 1)) == 0);
    std::array<float, LOOKAHEAD_FRAMES + 1> limiterHeld{};
    std::array<TruePeak, CHANNELS> limiterPeaks{};
    double limiterHeldSum = LOOKAHEAD_FRAMES + 1;
    float limiterReleased = 1;
    uint64_t limiterFrame = 0;
    int framesAtUnity = 0;
    float limiterRelease;
    std::atomic<uint64_t> renderedFrames{0};
    std::atomic<uint64_t> limitedFrames{0};
};
