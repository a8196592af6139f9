// Profile pictures between the game and its account service: the avatar art written out
// as a PNG for upload, a downloaded PNG made into a texture, and the request that fetches
// the picture an address names.
#pragma once

#include <memory>
#include <string>

namespace eng {
class Texture;
}

namespace profile_picture {

// Side of the uploaded picture, pixels: small enough for the service's size cap even
// uncompressed, large enough for the 200-pixel frames of the screens.
inline constexpr int kUploadSide = 128;

// `art` scaled to `side` × `side` (nearest pixel) as an RGBA PNG of stored zlib blocks.
std::string encode_png(const eng::Texture& art, int side = kUploadSide);
// The texture of a PNG, or nullptr when it does not decode (or no decoder is installed).
std::shared_ptr<eng::Texture> decode_png(const std::string& bytes);
// The path and query of an address ("http://host:port/7/picture?x" gives "/7/picture?x");
// the address itself when it is one already; "" when it names no path.
std::string request_target(const std::string& url);

}  // namespace profile_picture
