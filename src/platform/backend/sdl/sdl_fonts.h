// The DejaVu faces opened at the pixel sizes the current window needs. Text is
// rasterised at its real size on screen (never a scaled bitmap), so each size the
// window scale produces is a font of its own; the least recently used are closed.
#pragma once

#include <string>
#include <unordered_map>

// SDL_ttf's own name, declared here so its header stays in the backend.
typedef struct _TTF_Font TTF_Font;  // NOLINT(readability-identifier-naming)

namespace eng {

class SdlFonts {
  public:
    // Font files: Debian's fonts-dejavu-core.
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Open fonts kept at most (checked at the start of a frame).
    static constexpr size_t kMaxOpen = 48;
    // Largest pixel size opened; bigger requests are drawn at this size.
    static constexpr int kMaxPixels = 1024;

    SdlFonts(std::string regular_path = kRegularPath, std::string bold_path = kBoldPath);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The face at `pixels` em size (clamped to 1..kMaxPixels); nullptr when the file
    // cannot be opened (the reason is in error()).
    TTF_Font* get(int pixels, bool bold);
    // Closes the least recently used fonts beyond kMaxOpen.
    void begin_frame();
    // Fonts currently open.
    size_t open_count() const { return fonts_.size(); }
    // The last failure to open a font, or empty.
    const std::string& error() const { return error_; }

  private:
    struct Entry {
        TTF_Font* font = nullptr;
        long last_used = 0;
    };
    std::string regular_, bold_;
    std::unordered_map<int, Entry> fonts_;  // key: pixels * 2 + bold
    long frame_ = 0;
    std::string error_;
};

}  // namespace eng
