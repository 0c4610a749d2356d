#pragma once
// An independent PNG reader for the tests: checks the signature, every chunk CRC, the zlib header
// and Adler-32, inflates stored, fixed and dynamic DEFLATE blocks, and undoes the five row filters
// of 8-bit RGBA or RGB images. Throws std::runtime_error with the reason on anything malformed.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint32_t Pixel(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};

PngImage DecodePng(const std::vector<uint8_t>& file);
PngImage ReadPngFile(const std::string& path);

} // namespace test
