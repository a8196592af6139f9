// Writes well-formed seeds for each social fuzz target: SEEDS_DIR/<target>/<n>.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "social_server/fuzz/fuzz_request_script.h"

namespace {

namespace fs = std::filesystem;
using fuzzsocial::ScriptedRequest;

// Names the file after its number. Existing directories are fine, and a seed already there is
// overwritten, so the writer can be run again on the same root.
void write(const fs::path& dir, int n, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / std::to_string(n), std::ios::binary) << bytes;
}

// Encodes a one-colour picture in memory and returns the PNG bytes, or "" when the surface cannot
// be made or the encoding fails.
std::string png_of(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return "";
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 20, 255));
    // The memory stream cannot grow, so the buffer is made large enough beforehand: the raw pixels
    // plus 4096 bytes for what PNG adds. A 4 by 4 picture gets 64 + 4096 = 4160.
    std::string out(static_cast<size_t>(w) * h * 4 + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    bool ok = IMG_SavePNG_RW(s, rw, 0) == 0;
    // The stream's position after saving is the length of the PNG. Passing 0 to the save keeps the
    // stream open, so the position can still be read here.
    out.resize(ok ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

// Takes the seed root as its one argument and returns 2 otherwise. The subdirectory names below
// are those of the fuzz targets.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path root = argv[1];
    const std::string png = png_of(4, 4);

    // Each inner list is one input, replayed in order against the target's world, where FuzzA,
    // FuzzB and FuzzC already exist and the first two are friends. Order matters: the app request
    // 'a' sends is there for 'b' to list and then delete. Caller 's' has no token, but makes the
    // target run a sweep after the request.
    const std::vector<std::vector<ScriptedRequest>> scripts = {
        {{"POST", "/accounts", '-', R"({"name":"O'Brien \"x\"","password":"password1"})"},
         {"POST", "/login", '-', R"({"name":"O'Brien \"x\"","password":"password1"})"},
         {"POST", "/login", '-', R"({"name":"FuzzA","password":"wrong-one"})"}},
        {{"GET", "me?fields=name", 'a', ""},
         {"GET", "/me?fields=picture.width(200).height(200)", 'a', ""},
         {"GET", "/2/picture?type=square&height=92&width=92", '-', ""},
         {"GET", "/me/friends", 'a', ""},
         {"GET", "/me/invitable_friends?limit=5000&fields=id,name,picture.width(100).height(100)",
          'b', ""}},
        {{"PUT", "/me/picture", 'a', png}, {"GET", "/1/picture", '-', ""}},
        {{"POST", "/me/apprequests", 'a', R"({"message":"Come play this great game!","to":["2"]})"},
         {"GET", "/me/apprequests", 'b', ""},
         {"DELETE", "/me/apprequests/1", 'b', ""}},
        {{"POST", "/me/friend_requests", 'c', R"({"name":"FuzzA"})"},
         {"GET", "/me/friend_requests", 'a', ""},
         {"POST", "/me/friend_requests/3/accept", 'a', "{}"},
         {"DELETE", "/me/friends/3", 'c', ""}},
        {{"POST", "/presence/status", 'a', R"({"status":2})"},
         {"POST", "/presence/subscribe", 'b', R"({"ids":["1","3"]})"},
         {"POST", "/presence/messages", 'a',
          R"({"to":"2","text":"INVITE_TO_PLAY_PRIVATE;A;1234"})"},
         {"GET", "/presence/events?wait=1", 'b', ""},
         {"POST", "/presence/unsubscribe", 'b', R"({"ids":["1"]})"},
         {"GET", "/presence/events", 's', ""},
         {"DELETE", "/presence", 'a', ""},
         {"POST", "/logout", 'c', "{}"}},
    };
    int n = 0;
    for (const auto& s : scripts)
        write(root / "fuzz_social_request", n++, fuzzsocial::write_script(s));

    // The leading byte picks the reader in the parser target, 0 for request targets up to 5 for
    // the command line. It is built as a one-character string because a NUL inside a plain literal
    // would end it. The command line gives its length for the same reason, and is split into
    // pieces so that the NUL before 7778 is not read as the octal escape \077.
    const std::vector<std::string> parsers = {
        std::string(1, '\0') + "/me/invitable_friends?limit=5000&fields=id,name",
        std::string(1, '\0') + "/a%20b/c?x=1&y=%41+b",
        std::string(1, '\1') + "id,name,picture.width(100).height(100)",
        std::string(1, '\2') + R"({"name":"x","ids":["1",2,[3,{"a":null}]]})",
        std::string(1, '\3') + "पतंग O'Brien",
        std::string(1, '\4') + "Bearer " + std::string(64, 'a'),
        std::string(1, '\5') + std::string("--port\0"
                                           "7778\0"
                                           "--db\0"
                                           ":memory:",
                                           26),
    };
    n = 0;
    for (const auto& p : parsers) write(root / "fuzz_social_parsers", n++, p);

    // Numbering restarts for each target's directory. The sizes include both ends of what the
    // picture target accepts, a side of 1 and a side of 64.
    n = 0;
    write(root / "fuzz_social_picture", n++, png);
    write(root / "fuzz_social_picture", n++, png_of(1, 1));
    write(root / "fuzz_social_picture", n++, png_of(64, 3));
    return 0;
}
