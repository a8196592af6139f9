/*
 * Samples a texture into PNG bytes, turns PNG bytes back into a texture, and cuts a web address
 * down to its request target. Encoding assembles the format by hand: the sampled rows go through
 * zlib_stored, and chunk frames each part with its length and checksum. Decoding goes through a
 * temporary file, because the image loader takes a path.
 */
#include "social/profile_picture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/device/screen_capture.h"
#include "platform/render/texture.h"

namespace profile_picture {

namespace {

// Works bit by bit without a table: 0u - (c & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is mixed in without a branch.
uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// Both sums stay below 65521, so each fits in 16 bits and the two pack into one word; empty input
// gives 1.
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

std::string chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, while the checksum covers the type as well.
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

std::string zlib_stored(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t pos = 0;
    // A stored block's length field has 16 bits, hence the 65535 limit. At side 128 the raw data
    // is 128 * 513 = 65664 bytes, giving blocks of 65535 and 129. Testing at the end lets empty
    // input still write its one final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        out.push_back(pos + n == raw.size() ? 1 : 0);
        out.push_back(static_cast<char>(n & 0xff));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 0xff));
        out.push_back(static_cast<char>((~n >> 8) & 0xff));
        out.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    return out + be32(adler32(raw));
}

}  // namespace

std::string encode_png(const eng::Texture& art, int side) {
    side = std::max(side, 1);
    std::string raw;
    raw.reserve(static_cast<size_t>(side) * (side * 4 + 1));
    for (int y = 0; y < side; ++y) {
        raw.push_back('\0');  // no filter
        // Integer scaling: from 256 rows to 128, row 5 reads source row 10.
        const int sy = std::min(art.height() - 1, y * art.height() / side);
        for (int x = 0; x < side; ++x) {
            const int sx = std::min(art.width() - 1, x * art.width() / side);
            const uint8_t* px = art.data() + (static_cast<size_t>(sy) * art.width() + sx) * 4;
            raw.append(reinterpret_cast<const char*>(px), 4);
        }
    }
    // 8-bit RGBA, no interlace.
    const std::string ihdr = be32(side) + be32(side) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", zlib_stored(raw)) + chunk("IEND", "");
}

std::shared_ptr<eng::Texture> decode_png(const std::string& bytes) {
    if (bytes.size() < 8 || bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
        return nullptr;
    // The decoder reads files: the picture passes through one of our own for a moment.
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    // The process id and the counter keep the names of simultaneous calls apart.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path(ec) /
        ("kite-picture-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".png");
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return nullptr;
    }
    std::shared_ptr<eng::Texture> tex = eng::load_image(file.string());
    std::filesystem::remove(file, ec);
    return tex;
}

std::string request_target(const std::string& url) {
    if (!url.empty() && url[0] == '/') return url;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    // Searching starts after "://", so its own slashes are not taken for the path.
    const size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? "" : url.substr(path);
}

}  // namespace profile_picture
