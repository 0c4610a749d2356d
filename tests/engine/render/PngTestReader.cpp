/*
 * Decodes a PNG into RGBA pixels with no image library. ReadPngFile loads the bytes and hands them
 * to DecodePng, which walks the chunks, checks each CRC and joins the IDAT data. Inflate expands
 * that data using the Bits reader and Huffman tables, and DecodePng then checks the Adler-32 sum
 * and undoes the row filters. Unsupported formats and failed checks end in a std::runtime_error
 * that names the reason.
 */
#include "PngTestReader.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test {

namespace {

// CRC-32 worked out bit by bit, low bit first, with the register starting at all ones and inverted
// at the end. No lookup table is kept, which is slower but short.
uint32_t Crc(const uint8_t* d, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= d[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// Reads a big-endian number, the byte order PNG uses: 00 00 01 00 gives 256. The bytes are widened
// before shifting so the top one cannot run into a sign bit.
uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Reads bits from the lowest bit of each byte upwards, as deflate packs them. It only points at
// the data, which has to outlive it.
class Bits {
public:
    Bits(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
    // The first bit read becomes bit 0 of the result. From the byte 0x05, Get(1) gives 1 and a
    // following Get(2) gives 2. A count of 0 reads nothing and returns 0, which the symbols
    // without extra bits rely on.
    uint32_t Get(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_n * 8) throw std::runtime_error("deflate stream ends early");
            v |= uint32_t((m_d[m_pos / 8] >> (m_pos % 8)) & 1) << i;
            ++m_pos;
        }
        return v;
    }
    // Rounds up to the next byte and stays put when already on one: 3 becomes 8, 8 stays 8.
    void AlignByte() { m_pos = (m_pos + 7) / 8 * 8; }
    size_t BytePos() const { return m_pos / 8; }
    void SkipBytes(size_t n) { m_pos += n * 8; }
    const uint8_t* data() const { return m_d; }
    size_t size() const { return m_n; }

private:
    const uint8_t* m_d;
    size_t m_n;
    size_t m_pos = 0;
};

// Canonical Huffman code built from code lengths alone. Symbols are sorted by length, then by
// value: lengths {2, 1, 0, 2} give symbols {1, 0, 3} with the codes 0, 10 and 11.
struct Huffman {
    std::vector<int> counts, symbols;
    explicit Huffman(const std::vector<int>& lengths) : counts(16, 0) {
        for (int l : lengths)
            ++counts[l];
        // Length 0 means the symbol is unused. Left in, those symbols would push every offset
        // below too far along.
        counts[0] = 0;
        std::vector<int> offs(16, 0);
        for (int i = 1; i < 16; ++i)
            offs[i] = offs[i - 1] + counts[i - 1];
        symbols.resize(lengths.size());
        for (size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s]) symbols[offs[lengths[s]]++] = static_cast<int>(s);
    }
    // `first` is the lowest code of the current length and `index` its place in `symbols`. With
    // the example above, the bits 1, 1 fail at length 1, then reach code 3 with first 2 and index
    // 1, giving symbols[2] = 3.
    int Decode(Bits& b) const {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= static_cast<int>(b.Get(1));
            int count = counts[len];
            if (code - count < first) return symbols[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        throw std::runtime_error("invalid Huffman code");
    }
};

// Indexed by length symbol minus 257; the extra bits are added to the base. Symbol 266 is index 9:
// base 13 with one extra bit, so a length of 13 or 14.
const int kLenBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Expands a raw deflate stream block by block until one is marked last. Output is shared across
// blocks, so a copy may reach back into an earlier block.
std::vector<uint8_t> Inflate(const uint8_t* d, size_t n) {
    Bits b(d, n);
    std::vector<uint8_t> out;
    bool last = false;
    while (!last) {
        last = b.Get(1) != 0;
        uint32_t type = b.Get(2);
        if (type == 0) {
            b.AlignByte();
            // Stored bytes are taken straight from `d`, so the reader has to be on a byte boundary
            // first and be moved past them afterwards.
            size_t at = b.BytePos();
            if (at + 4 > n) throw std::runtime_error("stored block header truncated");
            uint16_t len = uint16_t(d[at] | d[at + 1] << 8), nlen = uint16_t(d[at + 2] | d[at + 3] << 8);
            if (uint16_t(~nlen) != len) throw std::runtime_error("stored block length check failed");
            if (at + 4 + len > n) throw std::runtime_error("stored block truncated");
            out.insert(out.end(), d + at + 4, d + at + 4 + len);
            b.SkipBytes(4 + len);
            continue;
        }
        if (type == 3) throw std::runtime_error("reserved block type");
        std::vector<int> litLens, distLens;
        if (type == 1) {
            // The fixed code needs no table in the stream. Symbols 286 and 287 get a length to
            // complete the code but are rejected when decoded.
            litLens.assign(288, 8);
            for (int i = 144; i < 256; ++i)
                litLens[i] = 9;
            for (int i = 256; i < 280; ++i)
                litLens[i] = 7;
            distLens.assign(30, 5);
        } else {
            int hlit = static_cast<int>(b.Get(5)) + 257, hdist = static_cast<int>(b.Get(5)) + 1,
                hclen = static_cast<int>(b.Get(4)) + 4;
            // Code lengths arrive in this order, and those beyond hclen stay 0, so a block can
            // leave out the tail.
            const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
            std::vector<int> cl(19, 0);
            for (int i = 0; i < hclen; ++i)
                cl[order[i]] = static_cast<int>(b.Get(3));
            Huffman clh(cl);
            // Both tables are read as one list, since a repeat may start in the literal lengths
            // and run on into the distance lengths.
            std::vector<int> lens;
            while (static_cast<int>(lens.size()) < hlit + hdist) {
                int sym = clh.Decode(b);
                if (sym < 16) {
                    lens.push_back(sym);
                } else if (sym == 16) {
                    if (lens.empty()) throw std::runtime_error("repeat with no previous length");
                    int rep = 3 + static_cast<int>(b.Get(2));
                    lens.insert(lens.end(), rep, lens.back());
                } else {
                    // Symbol 17 gives 3 to 10 zeros, symbol 18 gives 11 to 138.
                    int rep = sym == 17 ? 3 + static_cast<int>(b.Get(3)) : 11 + static_cast<int>(b.Get(7));
                    lens.insert(lens.end(), rep, 0);
                }
            }
            litLens.assign(lens.begin(), lens.begin() + hlit);
            distLens.assign(lens.begin() + hlit, lens.begin() + hlit + hdist);
        }
        Huffman lit(litLens), dist(distLens);
        while (true) {
            int sym = lit.Decode(b);
            if (sym < 256) {
                out.push_back(uint8_t(sym));
            } else if (sym == 256) {
                break;
            } else {
                sym -= 257;
                if (sym >= 29) throw std::runtime_error("invalid length symbol");
                int len = kLenBase[sym] + static_cast<int>(b.Get(kLenExtra[sym]));
                int ds = dist.Decode(b);
                // A block's own table can list up to 32 distance codes, but only 30 have a base
                // value.
                if (ds >= 30) throw std::runtime_error("invalid distance symbol");
                size_t distance = size_t(kDistBase[ds]) + b.Get(kDistExtra[ds]);
                if (distance > out.size()) throw std::runtime_error("distance reaches before the start");
                // Copies one byte at a time because source and target may overlap: distance 1 and
                // length 5 repeat the last byte five times.
                for (int i = 0; i < len; ++i)
                    out.push_back(out[out.size() - distance]);
            }
        }
    }
    return out;
}

// Picks whichever neighbour is closest to a + b - c, preferring a, then b, on a tie. The order
// matters: an encoder made the same choice. For 10, 20, 10 the estimate is 20, so b wins.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

PngImage DecodePng(const std::vector<uint8_t>& f) {
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) throw std::runtime_error("bad PNG signature");
    size_t at = 8;
    PngImage img;
    int colorType = -1;
    std::vector<uint8_t> idat;
    bool ended = false;
    // Length, type and CRC take 12 bytes, the size of an empty chunk.
    while (at + 12 <= f.size()) {
        uint32_t len = Be32(&f[at]);
        if (at + 12 + len > f.size()) throw std::runtime_error("chunk runs past the end");
        std::string type(f.begin() + at + 4, f.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence len + 4.
        if (Crc(&f[at + 4], len + 4) != Be32(&f[at + 8 + len]))
            throw std::runtime_error("CRC mismatch in " + type);
        const uint8_t* body = &f[at + 8];
        if (type == "IHDR") {
            img.width = static_cast<int>(Be32(body));
            img.height = static_cast<int>(Be32(body + 4));
            if (body[8] != 8) throw std::runtime_error("only 8-bit images are read");
            colorType = body[9];
            if (colorType != 6 && colorType != 2) throw std::runtime_error("only RGB and RGBA are read");
            if (body[12] != 0) throw std::runtime_error("interlaced images are not read");
        } else if (type == "IDAT") {
            // The compressed stream may be split between chunks at any byte, so it is joined
            // before being expanded.
            idat.insert(idat.end(), body, body + len);
        } else if (type == "IEND") {
            ended = true;
            break;
        }
        at += 12 + len;
    }
    if (!ended) throw std::runtime_error("no IEND chunk");
    if (colorType < 0) throw std::runtime_error("no IHDR chunk");
    // The first two bytes, read as one big-endian number, must divide by 31, and the low four bits
    // must be 8 for deflate. 0x78 0x9C is 30876 = 31 * 996.
    if (idat.size() < 6 || (idat[0] * 256 + idat[1]) % 31 != 0 || (idat[0] & 0x0F) != 8)
        throw std::runtime_error("bad zlib header");
    // Leaves out the 2 header bytes and the 4 bytes of checksum at the end.
    std::vector<uint8_t> raw = Inflate(idat.data() + 2, idat.size() - 6);
    uint32_t a = 1, bsum = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        bsum = (bsum + a) % 65521;
    }
    if ((bsum << 16 | a) != Be32(&idat[idat.size() - 4])) throw std::runtime_error("Adler-32 mismatch");
    const int bpp = colorType == 6 ? 4 : 3;
    const size_t stride = size_t(img.width) * bpp;
    // Every row has one filter byte in front: a 2 x 2 RGB image needs (6 + 1) * 2 = 14 bytes.
    if (raw.size() != (stride + 1) * img.height) throw std::runtime_error("image data has the wrong size");
    // The row above the first counts as zeros.
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    img.rgba.resize(size_t(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = &raw[y * (stride + 1)];
        uint8_t filter = row[0];
        for (size_t x = 0; x < stride; ++x) {
            // Neighbours come from rows already restored, not from the filtered input, and "left"
            // is the same channel one pixel back.
            int left = x >= size_t(bpp) ? cur[x - bpp] : 0, up = prev[x],
                ul = x >= size_t(bpp) ? prev[x - bpp] : 0;
            int v = row[1 + x];
            switch (filter) {
            case 0:
                break;
            case 1:
                v += left;
                break;
            case 2:
                v += up;
                break;
            case 3:
                // The sum is an int, so it does not wrap before halving: 200 and 100 give 150.
                v += (left + up) / 2;
                break;
            case 4:
                v += Paeth(left, up, ul);
                break;
            default:
                throw std::runtime_error("unknown row filter");
            }
            // Filters work modulo 256, so 250 + 10 is stored as 4.
            cur[x] = uint8_t(v);
        }
        for (int x = 0; x < img.width; ++x) {
            uint8_t* o = &img.rgba[(size_t(y) * img.width + x) * 4];
            o[0] = cur[x * bpp];
            o[1] = cur[x * bpp + 1];
            o[2] = cur[x * bpp + 2];
            o[3] = bpp == 4 ? cur[x * bpp + 3] : 255;
        }
        // The restored row becomes the one above; the other buffer is wholly overwritten by the
        // next row.
        prev.swap(cur);
    }
    return img;
}

// Opened as binary so no line-ending translation alters the bytes. An empty file is then refused
// by the signature check.
PngImage ReadPngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

} // namespace test
