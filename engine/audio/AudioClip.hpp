#pragma once
// A sound clip, loaded by name from `resources/sounds/<name>.wav` (PCM WAV).
//
// Clips are immutable and shared: AudioClip::Load returns the same object for the same name within
// one context (the cache is per context, so a fresh context reads the files again). A clip that
// cannot be loaded (no file, or a file that is not a PCM WAV) is logged as an error once per
// context and comes back as a silent clip of that name with a duration of 0, so the game goes on
// and the journal still names what it tried to play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Sample rates a WAV header may state; beyond them the header is broken.
    static constexpr uint32_t kMinSampleRate = 1000;
    static constexpr uint32_t kMaxSampleRate = 768000;

    // The clip `name` of the running context's cache, loaded on first use.
    static std::shared_ptr<const AudioClip> Load(const std::string& name);

    // A clip from the bytes of a WAV file; nullptr with `error` set when the bytes are not a PCM
    // WAV (8, 16, 24 or 32 bits, a rate of kMinSampleRate ... kMaxSampleRate, any channel count).
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::vector<uint8_t> bytes,
                                                    std::string* error = nullptr);
    // A clip that sounds nothing and lasts 0 seconds.
    static std::shared_ptr<const AudioClip> Silent(std::string name);

    const std::string& name() const { return m_name; }
    // Seconds of sound at normal pitch; 0 for a silent clip.
    double length() const { return m_length; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bitsPerSample; }
    bool silent() const { return m_bytes.empty(); }
    // The whole WAV file as read (backends decode it themselves); empty for a silent clip.
    const std::vector<uint8_t>& wavBytes() const { return m_bytes; }

private:
    AudioClip() = default;
    std::string m_name;
    double m_length = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
    int m_bitsPerSample = 0;
    std::vector<uint8_t> m_bytes;
};

} // namespace engine
