/*
 * Checks a WAV file's structure up front and leaves its samples undecoded until they are asked
 * for. Load and Parse wrap a file or a buffer in Bytes, Check walks the chunks through it and
 * fills a Layout, and MakeClip gives the clip a function that fetches the raw bytes and runs
 * Convert on them. Check has to succeed first, because the decoding steps rely on its format and
 * sample count without testing them again.
 */
#include "engine/audio/WavReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Little-endian; the caller makes sure four bytes are there. Each char goes through uint8_t, or a
// byte of 0x80 and up would sign-extend over the others.
uint32_t Read32(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Read16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// PCM comes out from -1 to just under 1; float samples keep their value even beyond that range.
float DecodeSample(std::string_view data, size_t at, const Format& f) {
    switch (f.bits) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
        // 0.992.
        case 8: return (static_cast<uint8_t>(data[at]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(Read16(data, at)) / 32768.0f;
        case 24: {
            const int32_t v = static_cast<int32_t>(Read16(data, at) | static_cast<uint8_t>(data[at + 2]) << 16);
            // Shifting up and back copies bit 23 into the top byte: 0x800000 becomes -8388608,
            // which gives -1.
            return ((v << 8) >> 8) / 8388608.0f;
        }
        default: {
            const uint32_t raw = Read32(data, at);
            if (f.code == FORMAT_FLOAT) {
                float v;
                std::memcpy(&v, &raw, sizeof v);
                return std::isfinite(v) ? v : 0.0f;  // a NaN would poison the whole mix
            }
            return static_cast<int32_t>(raw) / 2147483648.0f;
        }
    }
}

// Null means the format is accepted. DecodeSample's default case counts on this check: whatever
// reaches it has 32 bits.
const char* CheckFormat(const Format& f) {
    if (f.code != FORMAT_PCM && f.code != FORMAT_FLOAT) return "only PCM and 32-bit float WAV files are supported";
    if (f.channels != 1 && f.channels != 2) return "only mono and stereo WAV files are supported";
    if (f.sampleRate < 8000 || f.sampleRate > 192000) return "sample rate outside 8000 to 192000 Hz";
    if (f.code == FORMAT_FLOAT && f.bits != 32) return "float WAV files must have 32-bit samples";
    if (f.code == FORMAT_PCM && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
        return "PCM WAV files must have 8, 16, 24 or 32-bit samples";
    }
    return nullptr;
}

// Errors say where in the file they are: "byte N: reason".
std::nullptr_t Fail(std::string& error, size_t at, std::string_view reason) {
    error = "byte " + std::to_string(at) + ": " + std::string(reason);
    return nullptr;
}

}  // namespace

namespace {
// The bytes of a file being checked: all of them in memory, or an open file
// read a piece at a time, so a long clip's samples stay on disk until played.
struct Bytes {
    std::string_view memory;
    std::ifstream* file = nullptr;
    size_t size = 0;

    // May return fewer bytes than asked for when the source ends early, so callers check the
    // length or cope with a short result. In memory, `at` must not lie past the end, or substr
    // throws.
    std::string Read(size_t at, size_t count) const {
        if (!file) return std::string(memory.substr(at, count));
        std::string out(count, '\0');
        // A read that ran into the end leaves the stream failed, and later seeks would then do
        // nothing.
        file->clear();
        file->seekg(static_cast<std::streamoff>(at));
        file->read(out.data(), static_cast<std::streamsize>(count));
        out.resize(static_cast<size_t>(std::max<std::streamsize>(file->gcount(), 0)));
        return out;
    }
};

// Where the samples are and what they are; null with `error` when the file is wrong.
struct Layout {
    Format format;
    size_t samplesAt = 0;
    size_t count = 0;  // samples, all channels
    // Stays 0 unless a bar chunk holds a finite, positive length.
    double barSeconds = 0;
};

// Collects what the chunks say first and judges it after the loop, so the format may stand before
// or after the data. Unknown chunks are skipped; when a format or data chunk appears twice, the
// last one counts.
bool Check(const Bytes& b, Layout& out, std::string& error) {
    const std::string head = b.Read(0, 12);
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
        Fail(error, 0, "not a RIFF WAVE file");
        return false;
    }
    Format& format = out.format;
    size_t formatAt = 12, dataAt = 0, dataSize = 0;
    bool haveData = false;
    // Fewer than 8 bytes left over cannot hold a chunk header and are ignored.
    for (size_t at = 12; at + 8 <= b.size;) {
        const std::string header = b.Read(at, 8);
        if (header.size() < 8) break;
        const std::string id = header.substr(0, 4);
        const uint32_t size = Read32(header, 4);
        const size_t body = at + 8;
        // The loop condition keeps `body` within the file, so the subtraction cannot wrap, whereas
        // body + size could where size_t is 32 bits.
        if (size > b.size - body) {
            Fail(error, at, "chunk '" + id + "' runs past the end of the file");
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                Fail(error, at, "format chunk is too short");
                return false;
            }
            // 26 bytes reach just past the first two bytes of the sub-format GUID, which starts at
            // offset 24.
            const std::string f = b.Read(body, std::min<size_t>(size, 26));
            formatAt = at;
            format.code = Read16(f, 0);
            format.channels = Read16(f, 2);
            format.sampleRate = static_cast<int>(Read32(f, 4));
            format.bits = Read16(f, 14);
            // The extensible header carries the real format code in its sub-format GUID.
            if (format.code == FORMAT_EXTENSIBLE && size >= 26) format.code = Read16(f, 24);
        } else if (id == WavReader::BAR_CHUNK && size >= 4) {
            const uint32_t raw = Read32(b.Read(body, 4), 0);
            float seconds;
            std::memcpy(&seconds, &raw, sizeof seconds);
            if (std::isfinite(seconds) && seconds > 0) out.barSeconds = seconds;
        } else if (id == "data") {
            dataAt = at;
            dataSize = size;
            haveData = true;
        }
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (format.code == 0) {
        Fail(error, 12, "no format chunk");
        return false;
    }
    if (const char* problem = CheckFormat(format)) {
        Fail(error, formatAt, problem);
        return false;
    }
    if (!haveData) {
        Fail(error, b.size, "no data chunk");
        return false;
    }
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    out.samplesAt = dataAt + 8;
    // Rounds down to whole frames: 1027 bytes of 16-bit stereo are 513 samples, of which 512 are
    // kept. The divisors are nonzero only because CheckFormat has passed.
    out.count = dataSize / bytesPerSample / format.channels * format.channels;
    if (out.count == 0) {
        Fail(error, dataAt, "the data chunk holds no samples");
        return false;
    }
    return true;
}

std::vector<float> Convert(std::string_view pcm, const Format& format, size_t count) {
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    // A file cut short since it was checked converts to silence past its end.
    std::vector<float> samples(count);
    const size_t whole = std::min(count, pcm.size() / bytesPerSample);
    for (size_t i = 0; i < whole; ++i) samples[i] = DecodeSample(pcm, i * bytesPerSample, format);
    return samples;
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, const Layout& l, std::function<std::string()> readPcm) {
    // Copied out because the conversion can run after the caller's Layout is gone.
    Format format = l.format;
    size_t count = l.count;
    auto convert = [readPcm = std::move(readPcm), format, count] { return Convert(readPcm(), format, count); };
    auto clip = std::make_shared<AudioClip>(std::move(name), format.sampleRate, format.channels,
                                            static_cast<long long>(count / format.channels), std::move(convert));
    clip->SetBarSeconds(l.barSeconds);
    return clip;
}
}  // namespace

std::shared_ptr<const AudioClip> WavReader::Load(const std::string& path, std::string name, std::string& error) {
    // Opened at the end so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    Bytes bytes{{}, &in, static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0))};
    Layout layout;
    if (!Check(bytes, layout, error)) return nullptr;
    // The samples are read from the file when the clip is first played.
    const size_t pcmBytes = layout.count * static_cast<size_t>(layout.format.bits / 8);
    // Captures the path rather than the stream, which closes when Load returns. If the file cannot
    // be opened again, the empty string makes Convert return silence of the full length.
    return MakeClip(std::move(name), layout, [path, at = layout.samplesAt, pcmBytes] {
        std::ifstream file(path, std::ios::binary);
        Bytes again{{}, &file, at + pcmBytes};
        return file ? again.Read(at, pcmBytes) : std::string();
    });
}

std::shared_ptr<const AudioClip> WavReader::Parse(std::string_view b, std::string name, std::string& error) {
    Layout layout;
    if (!Check(Bytes{b, nullptr, b.size()}, layout, error)) return nullptr;
    // The clip keeps its own copy of the sample bytes, as the caller's view may end before it
    // does.
    std::string pcm(b.substr(layout.samplesAt, layout.count * static_cast<size_t>(layout.format.bits / 8)));
    return MakeClip(std::move(name), layout, [pcm = std::move(pcm)] { return pcm; });
}
