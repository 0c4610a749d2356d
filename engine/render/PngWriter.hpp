#pragma once
// A small PNG encoder of our own (8-bit RGBA, no interlace): per-row adaptive filtering and a
// DEFLATE stream of fixed-Huffman blocks with LZ77 matching, which shrinks the flat colours of game
// screenshots well without any library. Output is a pure function of the pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds `height` rows of `width` RGBA pixels, `stride` bytes apart (0: width * 4).
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba, size_t stride = 0);
// Encodes and writes the file (replacing it); false with `error` set when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, size_t stride = 0,
              std::string* error = nullptr);

// The checksums PNG uses, exposed for tests and other writers.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

} // namespace engine
