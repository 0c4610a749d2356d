/*
 * Turns the bytes of a WAV file into an immutable clip and keeps one clip per name in the running
 * context. Load asks the cache first, then locates and reads the file, hands its bytes to FromWav
 * and falls back to Silent when a step fails, so callers get a clip rather than null. FromWav
 * checks the header and works out the length; the samples stay undecoded in the stored bytes.
 */
#include "engine/audio/AudioClip.hpp"

#include <fstream>
#include <unordered_map>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

namespace {

struct ClipCache {
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
};

// Little-endian, as WAV stores its numbers: the bytes 10 B1 02 00 give 0x0002B110, or 176400.
// Nothing is bounds-checked here, so callers first make sure that all four bytes exist.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t ReadU16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t> bytes,
                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    // The size test comes first because the two tags are read at offsets 0 and 8.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t dataSize = 0;
    bool haveData = false;
    size_t at = 12;
    // Chunks are walked with their declared sizes; a size running past the end is a truncated
    // file, which we refuse rather than read beyond the buffer.
    while (at + 8 <= bytes.size()) {
        std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        size_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            if (id == "data") {
                return fail("the data chunk is truncated (" + std::to_string(bytes.size() - body) + " of " +
                            std::to_string(size) + " bytes)");
            }
            return fail("chunk '" + id + "' runs past the end of the file");
        }
        if (id == "fmt ") {
            if (size < 16) return fail("the fmt chunk is too short");
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            rate = ReadU32(bytes, body + 4);
            blockAlign = ReadU16(bytes, body + 12);
            bits = ReadU16(bytes, body + 14);
            // The sub-format's first two bytes, at 24 and 25 of the body, hold the plain format
            // tag. A shorter chunk keeps 0xFFFE and is refused below as not PCM.
            if (format == 0xFFFE && size >= 26) format = ReadU16(bytes, body + 24); // extensible: sub-format
            haveFormat = true;
        } else if (id == "data") {
            dataSize = size;
            haveData = true;
        }
        // A body at 20 with size 5 puts the next chunk at 26. If the last pad byte is missing,
        // `at` ends one past the buffer and the loop simply stops.
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    // Checked only after the walk, so fmt and data may come in either order and unknown chunks are
    // skipped.
    if (!haveFormat) return fail("no fmt chunk");
    if (!haveData) return fail("no data chunk");
    if (format != 1) return fail("not PCM (format tag " + std::to_string(format) + ")");
    if (channels == 0 || rate == 0) return fail("zero channels or sample rate");
    // Anything outside this range is a broken header (a rate above 2^31 would even read back
    // negative as an int).
    if (rate < kMinSampleRate || rate > kMaxSampleRate)
        return fail("a sample rate of " + std::to_string(rate) + " Hz is outside " +
                    std::to_string(kMinSampleRate) + " ... " + std::to_string(kMaxSampleRate) + " Hz");
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail("unsupported sample size of " + std::to_string(bits) + " bits");
    // For 16-bit stereo this is 2 * (16 / 8) = 4 bytes a frame. Channels and bits are nonzero by
    // now, so equality also keeps the division below from dividing by zero.
    if (blockAlign != channels * (bits / 8)) return fail("inconsistent block alignment");

    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_name = std::move(name);
    clip->m_sampleRate = static_cast<int>(rate);
    clip->m_channels = channels;
    clip->m_bitsPerSample = bits;
    // The integer division drops a partial last frame: 88200 bytes at 4 a frame are 22050 frames,
    // or 0.5 seconds at 44100 Hz.
    clip->m_length = static_cast<double>(dataSize / blockAlign) / rate;
    clip->m_bytes = std::move(bytes);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_name = std::move(name);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name) {
    ClipCache& cache = ContextLocal<ClipCache>();
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;

    const std::string relative = "sounds/" + name + ".wav";
    std::shared_ptr<const AudioClip> clip;
    if (name.empty()) {
        Log::Error("Audio clip with an empty name requested; using silence");
    } else if (auto path = Resources::Locate(relative); !path) {
        Log::Error("Audio clip '{}' not found: no file {}/{}; using silence", name, Resources::Root(),
                   relative);
    } else {
        // In one read of the file's size (a byte-wise copy costs more than the rest of a start-up).
        std::ifstream in(*path, std::ios::binary | std::ios::ate);
        std::vector<uint8_t> bytes;
        std::string why;
        // The stream was opened at its end, so its position is the file size; -1 marks a file that
        // could not be opened or measured.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size >= 0) {
            bytes.resize(static_cast<size_t>(size));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), size);
        }
        // A read that comes up short also puts the stream in a failed state.
        if (size < 0 || !in) why = "the file cannot be read";
        if (why.empty()) clip = FromWav(name, std::move(bytes), &why);
        if (!clip)
            Log::Error("Audio clip '{}' cannot be loaded from {}: {}; using silence", name, *path, why);
    }
    if (!clip) clip = Silent(name);
    // Silent fallbacks are cached too, which keeps a bad name from being searched for and logged
    // again.
    cache.clips.emplace(name, clip);
    return clip;
}

} // namespace engine
