/*
 * Turns tagged text into styled runs in one left-to-right pass. Plain characters gather in
 * `pending`, while accepted tags change the `open` list. flush() writes the gathered text out in
 * the style that list gives, so it has to run before the list changes. Tags that apply() turns
 * down stay in the text as ordinary characters.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

// One open tag and what it sets.
struct OpenTag {
    enum class Kind { Size, Color, Bold } kind;
    float size = 0;
    Color color;
};

int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

std::optional<float> parse_size(std::string_view v) {
    if (v.empty() || v.size() > 16) return std::nullopt;
    // strtof needs a terminated string, which a string_view does not promise.
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    // The end check rejects leftovers such as "24px", and writing !(f > 0) rejects NaN as well as
    // zero and negatives.
    if (end != s.c_str() + s.size() || !(f > 0) || f > 10000) return std::nullopt;
    return f;
}

bool same_style(const TextRun& a, const TextRun& b) {
    return a.size == b.size && a.color == b.color && a.bold == b.bold;
}

}  // namespace

std::optional<Color> parse_tag_color(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        int ch[4] = {0, 0, 0, 255};
        // i / 2 is the channel index: "#FF8000" with i = 0, 2, 4 gives 255, 128 and 0, and alpha
        // keeps its preset 255.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = hex_digit(v[i + 1]), lo = hex_digit(v[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i / 2] = hi * 16 + lo;
        }
        return Color::rgb8(ch[0], ch[1], ch[2], ch[3]);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    // The web's values for these names.
    static constexpr Named kNames[] = {
        {"red", Color::rgb8(255, 0, 0)},      {"white", Color::rgb8(255, 255, 255)},
        {"black", Color::rgb8(0, 0, 0)},      {"yellow", Color::rgb8(255, 255, 0)},
        {"green", Color::rgb8(0, 128, 0)},    {"blue", Color::rgb8(0, 0, 255)},
        {"orange", Color::rgb8(255, 165, 0)},
    };
    for (const Named& n : kNames)
        if (n.name == v) return n.color;
    return std::nullopt;
}

std::vector<TextRun> parse_rich_text(std::string_view text, float base_size, Color base,
                                     bool base_bold) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    std::string pending;

    auto style = [&] {
        TextRun r;
        r.size = base_size;
        r.color = base;
        r.bold = base_bold;
        // Goes from the oldest open tag to the newest, so the innermost size or colour wins. Bold
        // is only ever switched on here, so a closing bold tag cannot undo base_bold.
        for (const OpenTag& t : open) {
            if (t.kind == OpenTag::Kind::Size) r.size = t.size;
            if (t.kind == OpenTag::Kind::Color) r.color = t.color.with_alpha(t.color.a * base.a);
            if (t.kind == OpenTag::Kind::Bold) r.bold = true;
        }
        return r;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r = style();
        // An empty bold pair between two letters flushes the first one early, yet both have the
        // same style and join into one run here.
        if (!runs.empty() && same_style(runs.back(), r)) {
            runs.back().text += pending;
        } else {
            r.text = std::move(pending);
            runs.push_back(std::move(r));
        }
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        pending.clear();
    };
    auto close = [&](OpenTag::Kind kind) {
        // Searches from the newest tag back, and the match need not be the last one: closing bold
        // while a later size tag is open keeps that size.
        for (size_t i = open.size(); i-- > 0;)
            if (open[i].kind == kind) {
                flush();
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    };
    // Applies one tag (the text between '<' and '>'); false when it is not a tag we know.
    auto apply = [&](std::string_view tag) {
        if (tag == "b") {
            flush();
            open.push_back({OpenTag::Kind::Bold, 0, Color{}});
            return true;
        }
        if (tag == "/b") return close(OpenTag::Kind::Bold);
        if (tag == "/size") return close(OpenTag::Kind::Size);
        if (tag == "/color") return close(OpenTag::Kind::Color);
        if (tag.starts_with("size=")) {
            auto s = parse_size(tag.substr(5));
            // The value is checked before flush() and push_back, so a rejected tag changes
            // nothing.
            if (!s) return false;
            flush();
            open.push_back({OpenTag::Kind::Size, *s, Color{}});
            return true;
        }
        if (tag.starts_with("color=")) {
            auto c = parse_tag_color(tag.substr(6));
            if (!c) return false;
            flush();
            open.push_back({OpenTag::Kind::Color, 0, *c});
            return true;
        }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close_at = text.find('>', i + 1);
            if (close_at != std::string_view::npos && apply(text.substr(i + 1, close_at - i - 1))) {
                i = close_at + 1;
                continue;
            }
        }
        // After a refused tag only its '<' is kept and scanning resumes at the next character, so
        // a stray '<' in front of a real tag does not swallow that tag, even though the first
        // search ran on to the real tag's '>'.
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

}  // namespace eng
