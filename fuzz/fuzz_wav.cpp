// The WAV reader: a PCM clip with a sane header, or an error.
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "fuzz/FuzzSupport.hpp"

// Decodes the input from a copy of its bytes and checks that a refusal gives a reason, while an
// accepted clip has positive rate and channel counts, a known sample width and a usable length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = engine::AudioClip::FromWav("fuzz", std::vector<uint8_t>(data, data + size), &error);
    if (!clip) {
        if (error.empty()) fuzz::Violation("a refused file with no reason");
        return 0;
    }
    if (clip->sampleRate() <= 0) fuzz::Violation("sample rate " + std::to_string(clip->sampleRate()));
    if (clip->channels() <= 0) fuzz::Violation("channel count " + std::to_string(clip->channels()));
    const int bits = clip->bitsPerSample();
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        fuzz::Violation("bits per sample " + std::to_string(bits));
    // The finite test is needed for NaN, which would pass a plain comparison with 0.
    if (!std::isfinite(clip->length()) || clip->length() < 0)
        fuzz::Violation("length " + std::to_string(clip->length()));
    return 0;
}
