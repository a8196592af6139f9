/*
 * Turns styled text runs into positioned segments and copies them to the renderer as tinted
 * textures. draw() asks laid_out() for the block, which reuses a kept layout or has layout()
 * compute one and stores it. layout() splits the runs into tokens, breaks them into lines, merges
 * like-styled neighbours into segments, then moves everything to its aligned place in the window.
 * draw() fetches one texture per visible segment from the text cache. begin_frame() passes the
 * frame start on to the fonts and both caches.
 */
#include "platform/backend/sdl/sdl_text_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A word, a run of spaces or a line break, in one run's style.
struct Token {
    enum class Kind { Word, Space, Break } kind;
    std::string text;
    // Index into the item's runs, and so also into the per-run size and font arrays in layout().
    size_t run;
    // Left at 0 by tokenize(); layout() fills it in once the fonts are known.
    float width = 0;
};

// Runs are split one by one, so a word that spans two runs comes out as two adjacent Word tokens,
// which layout() puts back together. Carriage returns are dropped, which makes "\r\n" a single
// break.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                out.push_back({Token::Kind::Break, "", r});
                ++i;
            } else if (c == '\r') {
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                // Each tab becomes one space, so a tab is as wide as a space and does not align to
                // stops.
                out.push_back({Token::Kind::Space, std::string(j - i, ' '), r});
                i = j;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r')
                    ++j;
                out.push_back({Token::Kind::Word, s.substr(i, j - i), r});
                i = j;
            }
        }
    }
    return out;
}

float measure(TTF_Font* f, const std::string& s) {
    if (!f || s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

}  // namespace

// cache_ keeps a reference to fonts_, so fonts_ must stay declared before it: members are built in
// that order and destroyed in reverse.
SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), cache_(renderer, fonts_) {}

// References returned by laid_out() in an earlier frame may dangle after this, since layouts_ can
// evict their entries.
void SdlTextRenderer::begin_frame() {
    fonts_.begin_frame();
    cache_.begin_frame();
    layouts_.begin_frame();
}

const TextLayout& SdlTextRenderer::laid_out(const TextItem& item, const CanvasMapping& m) {
    if (const TextLayout* kept = layouts_.find(item, m)) return *kept;
    return layouts_.put(item, m, layout(item, m));
}

TextLayout SdlTextRenderer::layout(const TextItem& item, const CanvasMapping& m) {
    TextLayout out;
    Vec2 a = m.to_window(item.min), b = m.to_window(item.max);
    out.rect_min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    out.rect_max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    float box_w = out.rect_max.x - out.rect_min.x, box_h = out.rect_max.y - out.rect_min.y;
    // An item without runs returns with this empty extent at the rectangle's centre.
    out.text_min = out.text_max = (out.rect_min + out.rect_max) * 0.5f;
    if (item.runs.empty()) return out;

    std::vector<int> px(item.runs.size());
    std::vector<TTF_Font*> font(item.runs.size());
    for (size_t r = 0; r < item.runs.size(); ++r) {
        // A size of 20 at scale 1.5 gives 30 pixels. Sizes that round to 0 are raised to 1.
        px[r] = std::clamp(static_cast<int>(std::lround(item.runs[r].size * m.scale)), 1,
                           SdlFonts::kMaxPixels);
        // A null font is tolerated below: its text measures 0 and it adds nothing to the line
        // metrics.
        font[r] = fonts_.get(px[r], item.runs[r].bold);
    }
    std::vector<Token> tokens = tokenize(item.runs);
    for (Token& t : tokens) t.width = measure(font[t.run], t.text);

    // Break into lines of token indices. A word may span runs ("10<color=red>x</color>")
    // and only breaks at spaces.
    struct RawLine {
        std::vector<size_t> tokens;
        size_t style_run;  // metrics of an empty line
    };
    // There is at least one line from the start, so lines.back() is valid and runs with empty text
    // still give one line, with the metrics of run 0.
    std::vector<RawLine> lines(1, RawLine{{}, 0});
    float x = 0;
    bool has_word = false;
    bool after_wrap = false;
    auto new_line = [&](size_t style) {
        lines.push_back({{}, style});
        x = 0;
        has_word = false;
    };
    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.kind == Token::Kind::Break) {
            // The style matters only if the line has no tokens. It gives blank lines, and the one
            // after a final break, the height of the run holding the break.
            lines.back().style_run = t.run;
            new_line(t.run);
            after_wrap = false;
            ++i;
            continue;
        }
        if (t.kind == Token::Kind::Space) {
            // Spaces that a wrap moved to the start of a line are swallowed.
            if (!(after_wrap && lines.back().tokens.empty())) {
                lines.back().tokens.push_back(i);
                x += t.width;
            }
            ++i;
            continue;
        }
        size_t j = i;
        float word_w = 0;
        // Adjacent Word tokens are measured as one word, so a style change in the middle never
        // allows a wrap there.
        while (j < tokens.size() && tokens[j].kind == Token::Kind::Word)
            word_w += tokens[j++].width;
        // In a box 100 wide with x at 80, a word of 30 wraps, as 110 exceeds 100.5. The half pixel
        // absorbs fractional box sizes. Without has_word, a word wider than the box would leave a
        // line without words above it; instead it stays and overflows.
        if (item.wrap && has_word && x + word_w > box_w + 0.5f) {
            new_line(t.run);
            after_wrap = true;
        }
        for (size_t k = i; k < j; ++k) lines.back().tokens.push_back(k);
        lines.back().style_run = tokens[i].run;
        x += word_w;
        has_word = true;
        after_wrap = false;
        i = j;
    }

    // Metrics, widths (trailing spaces do not count toward alignment) and segments.
    float total_h = 0;
    for (RawLine& raw : lines) {
        TextLayout::Line line;
        int ascent = 0, descent = 0, skip = 0;
        // The largest ascent and descent of the line's runs win, so mixed sizes share one
        // baseline. SDL_ttf reports descent as a negative number, hence the sign change.
        auto take = [&](size_t run) {
            if (!font[run]) return;
            ascent = std::max(ascent, TTF_FontAscent(font[run]));
            descent = std::max(descent, -TTF_FontDescent(font[run]));
            skip = std::max(skip, TTF_FontLineSkip(font[run]));
        };
        if (raw.tokens.empty()) take(raw.style_run);
        for (size_t k : raw.tokens) take(tokens[k].run);
        line.height = static_cast<float>(std::max(skip, ascent + descent));
        // Until the alignment pass, baseline and segment positions are relative to the line's own
        // top left corner.
        line.baseline = static_cast<float>(ascent);

        // One past the last token that is not a space; 0 for a line of spaces only, which then
        // gets no segments and zero width.
        size_t last = raw.tokens.size();
        while (last > 0 && tokens[raw.tokens[last - 1]].kind == Token::Kind::Space) --last;
        float cx = 0;
        for (size_t n = 0; n < raw.tokens.size(); ++n) {
            const Token& t = tokens[raw.tokens[n]];
            const TextRun& run = item.runs[t.run];
            // Neighbours of the same size, weight and colour merge into one string, so they need
            // one texture and one copy.
            bool joins = !line.segments.empty() && line.segments.back().pixels == px[t.run] &&
                         line.segments.back().bold == run.bold &&
                         line.segments.back().color == run.color;
            if (n < last || joins) {
                if (joins) {
                    line.segments.back().text += t.text;
                } else {
                    TextLayout::Segment seg;
                    seg.text = t.text;
                    seg.pixels = px[t.run];
                    seg.bold = run.bold;
                    seg.color = run.color;
                    seg.x = cx;
                    // With a line ascent of 30 and a font ascent of 20, the segment starts 10
                    // below the line's top, and the baselines meet.
                    seg.top = line.baseline - (font[t.run] ? TTF_FontAscent(font[t.run]) : 0);
                    line.segments.push_back(std::move(seg));
                }
            }
            cx += t.width;
            if (n + 1 == last) line.width = cx;
        }
        // Trailing spaces joined onto the last segment are not drawn either.
        if (!line.segments.empty() && last < raw.tokens.size()) {
            auto& s = line.segments.back().text;
            while (!s.empty() && s.back() == ' ') s.pop_back();
        }
        // The joined string is measured as a whole because kerning can make it differ from the sum
        // of its tokens.
        for (auto& seg : line.segments)
            seg.width = measure(fonts_.get(seg.pixels, seg.bold), seg.text);
        total_h += line.height;
        out.lines.push_back(std::move(line));
    }

    // An alignment value of 5 gives column 2 and row 1: right, middle.
    int col = static_cast<int>(item.align) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(item.align) / 3;  // 0 upper, 1 middle, 2 lower
    float y = out.rect_min.y;
    // Text taller than the box spills equally above and below: a height of 70 in a box of 50
    // starts 10 above it.
    if (row == 1) y += (box_h - total_h) * 0.5f;
    if (row == 2) y = out.rect_max.y - total_h;
    // The x bounds start inverted so that the first line replaces both.
    out.text_min = {1e9f, y};
    out.text_max = {-1e9f, y + total_h};
    for (auto& line : out.lines) {
        float lx = out.rect_min.x;
        if (col == 1) lx += (box_w - line.width) * 0.5f;
        if (col == 2) lx = out.rect_max.x - line.width;
        line.top = y;
        for (auto& seg : line.segments) {
            // Line-relative positions become window positions here, before y moves on to the next
            // line.
            seg.x += lx;
            seg.top += y;
        }
        out.text_min.x = std::min(out.text_min.x, lx);
        out.text_max.x = std::max(out.text_max.x, lx + line.width);
        line.baseline += y;
        y += line.height;
    }
    return out;
}

void SdlTextRenderer::draw(const TextItem& item, const CanvasMapping& m) {
    const TextLayout& lay = laid_out(item, m);
    Vec2 centre = (lay.rect_min + lay.rect_max) * 0.5f;
    // Whole turns count as unrotated: 360 leaves a remainder of 0, so the text keeps the sharper
    // whole-pixel path.
    bool rotated = std::fabs(std::remainder(item.rotation_deg, 360.0f)) > 1e-3f;
    for (const auto& line : lay.lines) {
        for (const auto& seg : line.segments) {
            // Skipped before the cache is asked, so invisible text costs no rendering.
            if (seg.text.empty() || seg.color.a <= 0) continue;
            SdlTextCache::Glyphs g = cache_.get(seg.text, seg.pixels, seg.bold);
            if (!g.texture) continue;
            // The texture is shared by all uses of the string, so both mods are set before each
            // copy; otherwise the last tint would carry over.
            SDL_SetTextureColorMod(g.texture, seg.color.r8(), seg.color.g8(), seg.color.b8());
            SDL_SetTextureAlphaMod(g.texture, seg.color.a8());
            if (!rotated) {
                // Whole pixels: a glyph bitmap drawn at a fraction of a pixel blurs.
                SDL_Rect dst{static_cast<int>(std::lround(seg.x)),
                             static_cast<int>(std::lround(seg.top)), g.w, g.h};
                SDL_RenderCopy(renderer_, g.texture, nullptr, &dst);
            } else {
                SDL_FRect dst{seg.x, seg.top, static_cast<float>(g.w), static_cast<float>(g.h)};
                // SDL takes the pivot relative to the destination's corner. With the centre at 100
                // and the segment at 70 it is 30, so all segments turn about the same window
                // point.
                SDL_FPoint pivot{centre.x - seg.x, centre.y - seg.top};
                SDL_RenderCopyExF(renderer_, g.texture, nullptr, &dst, item.rotation_deg, &pivot,
                                  SDL_FLIP_NONE);
            }
        }
    }
}

}  // namespace eng
