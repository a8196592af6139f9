#include "social/Board_Name.h"

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/text_estimate.h"

std::string Board_Name(std::string_view raw, float width, float font_size) {
    // The text the rich-text parser would draw, every tag it knows taken out.
    std::string plain;
    for (const eng::TextRun& run : eng::parse_rich_text(raw, font_size, eng::Color{}))
        plain += run.text;
    std::string clean;
    clean.reserve(plain.size());
    for (char c : plain) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            clean += ' ';
        else
            clean += c;
    }
    return eng::fit_to_width(clean, width, font_size);
}

void Show_Board_Name(eng::Text* label, std::string_view raw) {
    if (!label) return;
    label->rich_text = false;
    float width = 0;
    if (auto* rt = label->object().get<eng::RectTransform>()) width = rt->rect().size().x;
    // Bold glyphs run about a tenth wider than the regular face the estimate is for.
    if (label->bold) width /= 1.1f;
    std::string shown = width > 0 ? Board_Name(raw, width, label->font_size)
                                  : Board_Name(raw, 1e9f, label->font_size);
    if (label->text() != shown) label->set_text(std::move(shown));
}
