/*
 * Encodes images built from per-pixel functions, decodes them with the independent reader and
 * expects the input back byte for byte. Separate tests pin the two checksums to known answers, cap
 * the size of a flat screen and check what a failed write reports. A new kind of image needs only
 * another Pattern entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PngTestReader.hpp"
#include "engine/render/PngWriter.hpp"

namespace {

TEST(PngWriter, ChecksumsMatchTheirReferenceValues) {
    const char* digits = "123456789";
    EXPECT_EQ(engine::Crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
    const char* word = "Wikipedia";
    EXPECT_EQ(engine::Adler32(reinterpret_cast<const uint8_t*>(word), std::strlen(word)), 0x11E60398u);
}

struct Pattern {
    const char* name;
    int width, height;
    // Gives channel c, 0 for red to 3 for alpha, of the pixel at (x, y). It is a plain function
    // pointer, so the lambdas below cannot capture.
    uint8_t (*channel)(int x, int y, int c);
};

class PngRoundTrip : public ::testing::TestWithParam<Pattern> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const Pattern& p = GetParam();
    std::vector<uint8_t> rgba(size_t(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 4; ++c)
                rgba[(size_t(y) * p.width + x) * 4 + c] = p.channel(x, y, c);
    std::vector<uint8_t> png = engine::EncodePng(p.width, p.height, rgba.data());
    test::PngImage img = test::DecodePng(png);
    // Sizes are asserted first because equal bytes alone do not prove equal shape: 2 x 6 and 3 x 4
    // pixels both take 48 bytes.
    ASSERT_EQ(img.width, p.width);
    ASSERT_EQ(img.height, p.height);
    EXPECT_EQ(img.rgba, rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PngRoundTrip,
    ::testing::Values(
        Pattern{"flat", 300, 200, [](int, int, int c) -> uint8_t { return c == 3 ? 255 : 40 + c * 30; }},
        Pattern{"gradient", 257, 33,
                [](int x, int y, int c) -> uint8_t { return uint8_t(x * (c + 1) + y * 3); }},
        // Pseudo-random bytes: few matches, long literal runs, every byte value.
        Pattern{"noise", 97, 61,
                [](int x, int y, int c) -> uint8_t {
                    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c) * 83492791u;
                    h ^= h >> 13;
                    h *= 0x5bd1e995u;
                    return uint8_t(h >> 15);
                }},
        // Repeats further apart than the match window (32 KiB) must not be referenced.
        Pattern{"tiles", 4096, 12,
                [](int x, int y, int c) -> uint8_t { return uint8_t(((x / 7) * 31 + y + c) & 0xFF); }},
        Pattern{"one pixel", 1, 1, [](int, int, int c) -> uint8_t { return uint8_t(200 - c); }}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "one pixel" becomes
        // one_pixel.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(PngWriter, FlatScreensCompressWell) {
    std::vector<uint8_t> rgba(size_t(720) * 1280 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = 30, rgba[i + 1] = 30, rgba[i + 2] = 40, rgba[i + 3] = 255;
    // The raw pixels take 720 * 1280 * 4 = 3,686,400 bytes, so the limit demands a ratio of about
    // 92 to 1.
    EXPECT_LT(engine::EncodePng(720, 1280, rgba.data()).size(), 40000u);
}

TEST(PngWriter, WriteReportsAnUnwritablePath) {
    uint8_t px[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(engine::WritePng("/nonexistent-folder/x.png", 1, 1, px, 0, &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

} // namespace
