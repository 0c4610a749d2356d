/*
 * Installs the null backend while the fixture is being constructed, so it is in place before a
 * test body makes its first source. MakeWav writes a silent WAV file in memory, Clip decodes it
 * into an AudioClip, and MakeSource puts the clip on a new object. AudioSystem owns the backend,
 * and the fixture's raw pointer stays good only as long as that backend lives.
 */
#pragma once
// A fresh engine whose audio goes to a NullAudioBackend the test can read, and in-memory clips of
// chosen lengths.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioJournal.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "support/EngineFixture.hpp"

namespace test {

// The bytes of a mono 16-bit PCM WAV of `seconds` of silence at `rate` Hz.
inline std::vector<uint8_t> MakeWav(double seconds, int rate = 22050, int channels = 1, int bits = 16) {
    // The cast drops a part of a frame. At the defaults, 0.5 s gives 11025 frames of 2 bytes, so
    // 22050 bytes of data.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t block = uint32_t(channels) * (bits / 8);
    const uint32_t data = frames * block;
    std::vector<uint8_t> b;
    b.reserve(44 + data);
    // WAV stores its numbers low byte first, so the shifts give the same file whatever the byte
    // order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    // This size counts what follows the field itself: the remaining 36 bytes of the 44-byte
    // header, plus the samples.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate) * block);
    u16(uint16_t(block));
    u16(uint16_t(bits));
    tag("data");
    u32(data);
    // Zero is silence for signed 16-bit samples, the default here.
    b.resize(b.size() + data, 0);
    return b;
}

class AudioFixture : public EngineFixture {
protected:
    AudioFixture() {
        auto owned = std::make_unique<engine::NullAudioBackend>();
        backend = owned.get();
        engine::AudioSystem::SetBackend(std::move(owned));
    }
    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
        return engine::AudioClip::FromWav(name, MakeWav(seconds));
    }
    engine::AudioSource* MakeSource(const std::string& name,
                                    std::shared_ptr<const engine::AudioClip> clip = nullptr) {
        // The source wakes inside AddComponent, before the clip is set, so it makes no sound until
        // a test calls Play or enables it again.
        auto* s = Make(name)->AddComponent<engine::AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    engine::AudioJournal& journal() { return engine::AudioJournal::Current(); }

    engine::NullAudioBackend* backend = nullptr;
};

} // namespace test
