/*
 * Caches open fonts by pixel size and weight, stamping each with the frame of its last use; fonts
 * close only in begin_frame or the destructor, so a pointer from get stays valid until then.
 */
#include "platform/backend/sdl/sdl_fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace eng {

SdlFonts::SdlFonts(std::string regular_path, std::string bold_path)
    : regular_(std::move(regular_path)), bold_(std::move(bold_path)) {}

SdlFonts::~SdlFonts() {
    for (auto& [key, e] : fonts_) TTF_CloseFont(e.font);
}

TTF_Font* SdlFonts::get(int pixels, bool bold) {
    pixels = std::clamp(pixels, 1, kMaxPixels);
    // The low bit holds the weight, so no two faces share a key: 12 pixels gives 24 regular, 25
    // bold.
    int key = pixels * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.last_used = frame_;
        return it->second.font;
    }
    // SDL_ttf sizes are points at 72 dpi, i.e. pixels.
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixels);
    if (!f) {
        error_ = std::string("cannot open font: ") + TTF_GetError();
        return nullptr;
    }
    // Light hinting keeps small UI sizes sharp without distorting shapes.
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = {f, frame_};
    return f;
}

void SdlFonts::begin_frame() {
    ++frame_;
    // This return also keeps the unsigned subtraction below from wrapping; with 50 fonts open, the
    // two oldest are closed.
    if (fonts_.size() <= kMaxOpen) return;
    std::vector<std::pair<long, int>> by_age;
    for (auto& [key, e] : fonts_) by_age.push_back({e.last_used, key});
    std::sort(by_age.begin(), by_age.end());
    for (size_t i = 0; i < by_age.size() - kMaxOpen; ++i) {
        TTF_CloseFont(fonts_[by_age[i].second].font);
        fonts_.erase(by_age[i].second);
    }
}

}  // namespace eng
