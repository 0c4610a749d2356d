#include "engine/render/PngWriter.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Bits go out least-significant first, as DEFLATE packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void Bits(uint32_t value, int count) {
        m_acc |= uint64_t(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(uint8_t(m_acc));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // A Huffman code is defined most-significant bit first; reverse it into the stream order.
    void Code(uint32_t code, int length) {
        uint32_t r = 0;
        for (int i = 0; i < length; ++i)
            r |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(r, length);
    }
    void Flush() {
        if (m_count > 0) m_out.push_back(uint8_t(m_acc));
        m_acc = 0;
        m_count = 0;
    }

private:
    std::vector<uint8_t>& m_out;
    uint64_t m_acc = 0;
    int m_count = 0;
};

// Fixed literal/length code of RFC 1951, 3.2.6.
void WriteLitLen(BitWriter& w, int sym) {
    if (sym < 144)
        w.Code(0x30 + sym, 8);
    else if (sym < 256)
        w.Code(0x190 + (sym - 144), 9);
    else if (sym < 280)
        w.Code(sym - 256, 7);
    else
        w.Code(0xC0 + (sym - 280), 8);
}

constexpr std::array<int, 29> kLenBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void WriteMatch(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLenBase[li] > length)
        --li;
    WriteLitLen(w, 257 + li);
    if (kLenExtra[li]) w.Bits(length - kLenBase[li], kLenExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance)
        --di;
    w.Code(di, 5);
    if (kDistExtra[di]) w.Bits(distance - kDistBase[di], kDistExtra[di]);
}

// Raw DEFLATE (one final fixed-Huffman block) with greedy LZ77 over hash chains.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in) {
    constexpr int kWindow = 32768, kMinMatch = 3, kMaxMatch = 258, kMaxChain = 48;
    constexpr int kHashBits = 15;
    std::vector<uint8_t> out;
    out.reserve(in.size() / 8 + 64);
    BitWriter w(out);
    w.Bits(1, 1); // final block
    w.Bits(1, 2); // fixed Huffman codes
    const size_t n = in.size();
    std::vector<int32_t> head(1 << kHashBits, -1);
    std::vector<int32_t> prev(kWindow, -1);
    auto hash = [&](size_t i) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](size_t i) {
        if (i + kMinMatch > n) return;
        uint32_t h = hash(i);
        prev[i % kWindow] = head[h];
        head[h] = static_cast<int32_t>(i);
    };
    size_t i = 0;
    while (i < n) {
        int bestLen = 0, bestDist = 0;
        if (i + kMinMatch <= n) {
            int32_t cand = head[hash(i)];
            const int maxLen = static_cast<int>(std::min<size_t>(kMaxMatch, n - i));
            for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
                size_t dist = i - static_cast<size_t>(cand);
                if (dist > kWindow - 1 || dist == 0) break;
                if (in[cand + bestLen] == in[i + bestLen]) {
                    int len = 0;
                    while (len < maxLen && in[cand + len] == in[i + len])
                        ++len;
                    if (len > bestLen) {
                        bestLen = len;
                        bestDist = static_cast<int>(dist);
                        if (len == maxLen) break;
                    }
                }
                int32_t next = prev[cand % kWindow];
                if (next >= cand) break; // the slot was overwritten by a newer position
                cand = next;
            }
        }
        if (bestLen >= kMinMatch) {
            WriteMatch(w, bestLen, bestDist);
            for (int k = 0; k < bestLen; ++k)
                insert(i + k);
            i += bestLen;
        } else {
            WriteLitLen(w, in[i]);
            insert(i);
            ++i;
        }
    }
    WriteLitLen(w, 256);
    w.Flush();
    return out;
}

void PutU32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutU32(png, static_cast<uint32_t>(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutU32(png, Crc32(png.data() + start, png.size() - start));
}

uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

} // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& t = CrcTable();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba, size_t stride) {
    if (stride == 0) stride = size_t(width) * 4;
    const size_t rowBytes = size_t(width) * 4;
    // Each row takes the filter with the smallest sum of absolute values (the usual heuristic).
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    std::vector<uint8_t> zero(rowBytes, 0), best(rowBytes), trial(rowBytes);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * stride;
        const uint8_t* up = y > 0 ? rgba + size_t(y - 1) * stride : zero.data();
        uint64_t bestCost = UINT64_MAX;
        uint8_t bestType = 0;
        for (uint8_t type = 0; type < 5; ++type) {
            uint64_t cost = 0;
            for (size_t x = 0; x < rowBytes; ++x) {
                int a = x >= 4 ? row[x - 4] : 0, b = up[x], c = x >= 4 ? up[x - 4] : 0;
                uint8_t v = row[x];
                switch (type) {
                case 1:
                    v = uint8_t(v - a);
                    break;
                case 2:
                    v = uint8_t(v - b);
                    break;
                case 3:
                    v = uint8_t(v - ((a + b) >> 1));
                    break;
                case 4:
                    v = uint8_t(v - Paeth(a, b, c));
                    break;
                default:
                    break;
                }
                trial[x] = v;
                cost += v < 128 ? v : 256 - v;
            }
            if (cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best.swap(trial);
            }
        }
        raw.push_back(bestType);
        raw.insert(raw.end(), best.begin(), best.end());
    }

    std::vector<uint8_t> zlib{0x78, 0x01}; // deflate, 32 KiB window, no dictionary
    std::vector<uint8_t> body = Deflate(raw);
    zlib.insert(zlib.end(), body.begin(), body.end());
    PutU32(zlib, Adler32(raw.data(), raw.size()));

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, adaptive filter, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, size_t stride,
              std::string* error) {
    std::vector<uint8_t> png = EncodePng(width, height, rgba, stride);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok && error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

} // namespace engine
