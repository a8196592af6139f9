// Small PNGs written by hand (zlib's stored blocks, CRC computed here), so the tests need
// no image library of their own.
#include <cstdint>
#include <string>

#include "social_server/social_fixture.h"

namespace socialtest {

namespace {

// The CRC-32 that PNG uses, worked out bit by bit without a table; speed does not matter for
// pictures this small.
uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// Reducing at each step keeps both sums far from overflow. For the single byte 'a' (97), a and b
// both become 98, giving 0x00620062.
uint32_t adler32(const std::string& bytes) {
    uint32_t a = 1, b = 0;
    for (unsigned char x : bytes) {
        a = (a + x) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The length counts the data alone, while the CRC covers type and data. An empty IEND is thus 12
// bytes.
std::string chunk(const std::string& type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// zlib stream of stored (uncompressed) blocks.
std::string zlib_stored(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length, followed by its complement: 200 bytes are written as
        // c8 00 37 ff. Running the body before the test gives empty input its one final block.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(n & 0xff));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 0xff));
        out.push_back(static_cast<char>((~n >> 8) & 0xff));
        out += raw.substr(pos, n);
        pos += n;
    } while (pos < raw.size());
    return out + be32(adler32(raw));
}

// Header size and data size are separate so that a picture can lie about itself.
std::string png(int header_w, int header_h, int data_w, int data_h, uint32_t rgb,
                const std::string& trailer) {
    // The length 5 is needed because the literal holds zero bytes, which would otherwise end the
    // string early.
    std::string ihdr = be32(header_w) + be32(header_h) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string raw;
    for (int y = 0; y < data_h; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < data_w; ++x) {
            raw.push_back(static_cast<char>(rgb >> 16));
            raw.push_back(static_cast<char>(rgb >> 8));
            raw.push_back(static_cast<char>(rgb));
        }
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", zlib_stored(raw)) + chunk("IEND", "") + trailer;
}

}  // namespace

std::string make_png(int w, int h, uint32_t rgb, const std::string& trailer) {
    return png(w, h, w, h, rgb, trailer);
}

// The data is one black pixel, 4 bytes with its filter byte, whatever the header claims.
std::string make_lying_png(int claimed_w, int claimed_h) {
    return png(claimed_w, claimed_h, 1, 1, 0, "");
}

}  // namespace socialtest
