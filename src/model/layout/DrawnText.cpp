#include "model/layout/DrawnText.h"

#include <algorithm>

namespace localizer {
namespace {

bool IsBreakSpace(char16_t c) { return c == u' '; }

// Appends the paragraph's lines broken between words so each fits the width where it can.
void WrapParagraph(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view paragraph, int width,
                   std::vector<std::u16string>& lines) {
    size_t start = 0;
    while (true) {
        // The longest run of whole words from start that fits; at least one word.
        size_t end = start;
        size_t fitted = std::u16string_view::npos;
        while (end < paragraph.size()) {
            size_t wordEnd = end;
            while (wordEnd < paragraph.size() && IsBreakSpace(paragraph[wordEnd])) ++wordEnd;
            while (wordEnd < paragraph.size() && !IsBreakSpace(paragraph[wordEnd])) ++wordEnd;
            const bool fits = measurer.TextWidth(font, paragraph.substr(start, wordEnd - start)) <= width;
            if (!fits && fitted != std::u16string_view::npos) break;
            fitted = wordEnd;
            end = wordEnd;
            if (!fits) break;
        }
        if (fitted == std::u16string_view::npos) fitted = paragraph.size();
        lines.emplace_back(paragraph.substr(start, fitted - start));
        start = fitted;
        // Blanks where a line is broken are not drawn.
        while (start < paragraph.size() && IsBreakSpace(paragraph[start])) ++start;
        if (start >= paragraph.size()) return;
    }
}

}  // namespace

std::u16string WithoutAcceleratorMarks(std::u16string_view text) {
    std::u16string drawn;
    drawn.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after an "&" is drawn (underlined when it is no second "&"); an "&" at the
        // end is drawn as it is.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        drawn.push_back(text[i]);
    }
    return drawn;
}

std::vector<std::u16string> DrawnLines(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text,
                                       int wrapWidth) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of(u"\r\n", start);
        const std::u16string_view paragraph = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (wrapWidth > 0 && !paragraph.empty()) WrapParagraph(measurer, font, paragraph, wrapWidth, lines);
        else lines.emplace_back(paragraph);
        if (end == std::u16string_view::npos) break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

int WidestLine(ITextMeasurer& measurer, const TLayoutFont& font, const std::vector<std::u16string>& lines) {
    int widest = 0;
    for (const std::u16string& line : lines) widest = std::max(widest, measurer.TextWidth(font, line));
    return widest;
}

}  // namespace localizer
