// kite-icons: writes the game's icon at the sizes desktops look for.
//   kite-icons NAME DIR SIZE...   writes DIR/SIZExSIZE/apps/NAME.png for each size
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/icon/kite_icon.h"

// Sizes are handled one by one, so files written before a bad size stay on disk. Returns 2 for bad
// arguments and 1 when a picture cannot be written.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: kite-icons NAME DIR SIZE...\n";
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path dir = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, so this range check turns that away too.
        if (size < 8 || size > 1024) {
            std::cerr << "kite-icons: no icon of size '" << argv[i] << "'\n";
            return 2;
        }
        std::vector<uint8_t> px = icon::paint_kite_icon(size);
        const std::string s = std::to_string(size);
        std::filesystem::path out = dir / (s + "x" + s) / "apps" / (name + ".png");
        std::filesystem::create_directories(out.parent_path());
        // The surface borrows the pixels without copying them, so px must outlive it. Rows are
        // size * 4 bytes apart, with no padding.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), size, size, 32,
                                                                  size * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface || IMG_SavePNG(surface, out.c_str()) != 0) {
            std::cerr << "kite-icons: cannot write " << out << ": " << SDL_GetError() << "\n";
            if (surface) SDL_FreeSurface(surface);
            return 1;
        }
        SDL_FreeSurface(surface);
    }
    return 0;
}
