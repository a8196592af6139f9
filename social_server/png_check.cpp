/*
 * Checks an uploaded picture in order of rising cost and gives back a new encoding of it. Byte
 * length and header come first; only then is the picture decoded, turned into RGBA, compared with
 * its header and saved to memory. A failing step fills `problem` and returns with ok still false.
 * SDL objects are freed by hand, so a new early return must release what exists by then.
 */
#include "social_server/png_check.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace social_server {

namespace {

// PNG stores numbers high byte first: 00 00 01 00 reads as 256. Widening before the shift keeps a
// high byte of 0x80 or more out of an int's sign bit.
uint32_t read_be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// SDL_image's decoders keep shared state of their own; one picture at a time.
std::mutex& decode_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace

bool read_png_size(std::string_view data, int* width, int* height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the first chunk: length 13, type "IHDR", width, height.
    if (data.size() < 8 + 8 + 13) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    if (std::memcmp(p, kSignature, 8) != 0) return false;
    if (read_be32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    uint32_t w = read_be32(p + 16);
    uint32_t h = read_be32(p + 20);
    // Both sides must fit a positive int for the casts below.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

PngCheck check_png(std::string_view data, size_t max_bytes, int max_side) {
    PngCheck out;
    if (data.size() > max_bytes) {
        out.problem = "the picture is larger than " + std::to_string(max_bytes) + " bytes";
        return out;
    }
    int w = 0, h = 0;
    if (!read_png_size(data, &w, &h)) {
        out.problem = "the picture is not a PNG";
        return out;
    }
    if (w > max_side || h > max_side) {
        out.problem = "the picture is larger than " + std::to_string(max_side) + " x " +
                      std::to_string(max_side) + " pixels";
        return out;
    }
    std::lock_guard<std::mutex> lock(decode_mutex());
    SDL_RWops* in = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands `in` over: SDL_image closes it whether or not the decode works.
    SDL_Surface* decoded = in ? IMG_LoadTyped_RW(in, 1, "PNG") : nullptr;
    if (!decoded) {
        out.problem = "the picture does not decode as a PNG";
        return out;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    // Refusing a decoded size that differs from the header keeps the pixel limit true for the real
    // picture.
    if (!rgba || rgba->w != w || rgba->h != h) {
        if (rgba) SDL_FreeSurface(rgba);
        out.problem = "the picture does not decode as a PNG";
        return out;
    }
    // Written out again; deflate never grows the rows (and their filter bytes) by more
    // than a little, and the chunk headers are small.
    std::string encoded(static_cast<size_t>(w) * h * 4 + h + 64 * 1024, '\0');
    // The stream writes straight into the string's storage, so the string must not be resized
    // before the save is over. A 256 x 256 picture gets 262144 + 256 + 65536 = 327936 bytes.
    SDL_RWops* buffer = SDL_RWFromMem(encoded.data(), static_cast<int>(encoded.size()));
    // The 0 leaves the stream open, because its position is still needed as the length written.
    bool saved = buffer && IMG_SavePNG_RW(rgba, buffer, 0) == 0;
    if (buffer) {
        Sint64 written = SDL_RWtell(buffer);
        encoded.resize(saved && written > 0 ? static_cast<size_t>(written) : 0);
        SDL_RWclose(buffer);
    }
    SDL_FreeSurface(rgba);
    if (!saved || encoded.empty()) {
        out.problem = "the picture could not be stored";
        return out;
    }
    out.ok = true;
    out.png = std::move(encoded);
    out.width = w;
    out.height = h;
    return out;
}

}  // namespace social_server
