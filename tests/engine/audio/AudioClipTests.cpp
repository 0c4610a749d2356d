/*
 * Checks clip loading at two levels: by name through AudioClip::Load, and from raw bytes through
 * AudioClip::FromWav. Load answers a failure with a silent clip and a logged error, FromWav with a
 * null pointer and a reason, so the two groups test failure differently. The Load tests need the
 * fixture's engine context and its journal; the FromWav tests run without them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace {

using engine::AudioClip;

class AudioClipTest : public test::AudioFixture {};

// One row of the table of shipped clips. The bounds are inclusive, and `name` also becomes the
// test's suffix, so it must be unique and hold only letters, digits and underscores.
struct ShippedClip {
    const char* name;
    double minSeconds, maxSeconds;
};

class ShippedClips : public AudioClipTest, public ::testing::WithParamInterface<ShippedClip> {};

TEST_P(ShippedClips, LoadAsMono22kHz16BitOfAFittingLength) {
    auto clip = AudioClip::Load(GetParam().name);
    // A clip that failed to load would make the checks below meaningless, so the test stops here.
    ASSERT_FALSE(clip->silent()) << GetParam().name;
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->bitsPerSample(), 16);
    EXPECT_GE(clip->length(), GetParam().minSeconds);
    EXPECT_LE(clip->length(), GetParam().maxSeconds);
    EXPECT_EQ(engine.context().Journal().Count("", 0, engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ShippedClips,
    ::testing::Values(ShippedClip{"backgroundMusic", 4, 30}, ShippedClip{"attackSound", 0.05, 2},
                      ShippedClip{"clickSound", 0.02, 0.5}, ShippedClip{"putObjectSound", 0.05, 2},
                      ShippedClip{"gunshotSound", 0.05, 2}, ShippedClip{"doorSound", 0.1, 2},
                      ShippedClip{"footStepSound", 0.03, 0.5}, ShippedClip{"ghostNotiSound", 0.2, 3},
                      ShippedClip{"bedSound", 0.2, 3}, ShippedClip{"ghostLaughSound", 0.3, 4},
                      ShippedClip{"expostion", 0.3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioClipTest, TheSameNameIsTheSameClipInAContext) {
    // Compares the returned pointers, not the samples: the second call must give the same object.
    EXPECT_EQ(AudioClip::Load("clickSound"), AudioClip::Load("clickSound"));
}

TEST_F(AudioClipTest, AMissingClipIsSilentKeepsItsNameAndIsLoggedOnce) {
    auto a = AudioClip::Load("noSuchClip");
    auto b = AudioClip::Load("noSuchClip");
    EXPECT_TRUE(a->silent());
    EXPECT_EQ(a->name(), "noSuchClip");
    EXPECT_EQ(a->length(), 0);
    EXPECT_EQ(a, b);
    // Two loads of the missing name, yet one error: the second call gets the clip kept from the
    // first and logs nothing.
    EXPECT_EQ(engine.context().Journal().Count("noSuchClip", 0, engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine.context().Journal().Count("sounds/noSuchClip.wav", 0, engine::LogLevel::Error), 1u);

    auto* s = MakeSource("s", a);
    s->Play();
    EXPECT_EQ(journal().Count("noSuchClip"), 1u) << "the attempt is journaled under the name asked for";
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioClipTest, NamesCannotLeaveTheSoundsFolder) {
    // The `..` would lead out of the sounds folder, and must end in a silent clip as a missing
    // name does.
    auto clip = AudioClip::Load("../sprites");
    EXPECT_TRUE(clip->silent());
}

// One malformed file. `make` builds the bytes when its test runs, and `reason` is a fragment that
// the refusal must contain, not the whole message.
struct BrokenWav {
    const char* name;
    std::vector<uint8_t> (*make)();
    const char* reason;
};

class BrokenWavs : public ::testing::TestWithParam<BrokenWav> {};

TEST_P(BrokenWavs, AreRefusedWithTheReason) {
    std::string why;
    EXPECT_EQ(AudioClip::FromWav("x", GetParam().make(), &why), nullptr);
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWavs,
    ::testing::Values(BrokenWav{"empty", [] { return std::vector<uint8_t>{}; }, "not a RIFF/WAVE"},
                      BrokenWav{"text",
                                [] {
                                    return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ',
                                                                'w', 'o', 'r', 'l', 'd', '!'};
                                },
                                "not a RIFF/WAVE"},
                      BrokenWav{"truncated_data",
                                [] {
                                    auto b = test::MakeWav(1);
                                    // Drops the second half of the bytes, while the header in
                                    // front keeps the sizes written for the full second of sound.
                                    b.resize(b.size() / 2);
                                    return b;
                                },
                                "truncated"},
                      BrokenWav{"not_pcm",
                                [] {
                                    auto b = test::MakeWav(0.1);
                                    // Offset 20 is the low byte of the format tag when the fmt
                                    // chunk directly follows the 12-byte RIFF header.
                                    b[20] = 3; // IEEE float
                                    return b;
                                },
                                "not PCM"},
                      BrokenWav{"odd_sample_size",
                                [] {
                                    auto b = test::MakeWav(0.1);
                                    // Offset 34 is the low byte of the bits per sample.
                                    b[34] = 12;
                                    return b;
                                },
                                "12 bits"},
                      BrokenWav{"no_data",
                                [] {
                                    auto b = test::MakeWav(0.1);
                                    // Keeps the 12-byte RIFF header and the 24-byte fmt chunk (12
                                    // + 24 = 36) and cuts where the data chunk would begin.
                                    b.resize(36);
                                    return b;
                                },
                                "no data chunk"},
                      // Once accepted, and read back as a negative rate.
                      BrokenWav{"rate_of_2_to_the_31",
                                [] {
                                    auto b = test::MakeWav(0.1);
                                    // Offsets 24 to 27 hold the sample rate, low byte first:
                                    // 0x80000000 is 2147483648, one more than a signed 32-bit
                                    // integer can hold.
                                    b[24] = b[25] = b[26] = 0;
                                    b[27] = 0x80;
                                    return b;
                                },
                                "a sample rate of 2147483648 Hz is outside 1000 ... 768000 Hz"},
                      BrokenWav{"rate_of_4e9",
                                [] {
                                    auto b = test::MakeWav(0.1);
                                    // Low byte first, this is 0xEE6B2800, or 4000000000.
                                    b[24] = 0x00, b[25] = 0x28, b[26] = 0x6B, b[27] = 0xEE;
                                    return b;
                                },
                                "a sample rate of 4000000000 Hz"},
                      BrokenWav{"rate_of_10_hz",
                                [] {
                                    auto b = test::MakeWav(0.1);
                                    b[24] = 10, b[25] = b[26] = b[27] = 0;
                                    return b;
                                },
                                "a sample rate of 10 Hz is outside"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipFromWav, ReadsRateChannelsAndLength) {
    auto stereo = AudioClip::FromWav("s", test::MakeWav(0.5, 44100, 2, 16));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->sampleRate(), 44100);
    // Half a second at 44100 Hz is 22050 frames of two samples each; a length that counted samples
    // instead of frames would come out as 1.
    EXPECT_DOUBLE_EQ(stereo->length(), 0.5);
}

TEST_F(AudioClipTest, ACorruptFileIsLoggedWithItsPathAndReason) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "audio-clip-res";
    fs::create_directories(root / "sounds");
    // The RIFF and WAVE marks are in place, so the refusal comes from the missing fmt chunk and
    // not from the file type.
    std::ofstream(root / "sounds" / "broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
    engine::Resources::SetRoot(root.string());
    auto clip = AudioClip::Load("broken");
    engine::Resources::SetRoot("");
    EXPECT_TRUE(clip->silent());
    EXPECT_EQ(engine.context().Journal().Count((root / "sounds" / "broken.wav").string(), 0,
                                               engine::LogLevel::Error),
              1u);
    EXPECT_EQ(engine.context().Journal().Count("no fmt chunk", 0, engine::LogLevel::Error), 1u);
}

} // namespace
