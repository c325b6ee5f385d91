/*
 * Splits text into the lines DrawText would draw. ReadMarks strips accelerator marks and records
 * where the marked characters land in the remaining text. LineSpans splits at CR LF, CR or LF, and
 * with a positive width it hands each non-empty paragraph to WrapParagraph, which breaks it
 * between words using the measurer's widths. The public functions copy those spans out, and
 * DrawnLinesMarked also places each line's first mark.
 */
#include "model/layout/DrawnText.h"

#include <algorithm>
#include <utility>

#include "model/forms/Accelerator.h"

namespace localizer {
namespace {

// Only the plain space is a break point; tabs and other blanks stay inside words.
bool IsBreakSpace(char16_t c) { return c == u' '; }

size_t Utf16Length(std::u16string_view text, size_t at) {
    // Lengths are in UTF-16 units: a high surrogate followed by a low one gives 2, anything else
    // gives 1.
    const bool pair = text[at] >= 0xD800 && text[at] < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
                      text[at + 1] < 0xE000;
    return pair ? 2 : 1;
}

// The text without its marks and the positions of the marked characters in it.
std::pair<std::u16string, std::vector<size_t>> ReadMarks(std::u16string_view text) {
    std::u16string drawn;
    std::vector<size_t> marks;
    drawn.reserve(text.size());
    ReadAcceleratorMarks(text, Utf16Length, [&](size_t at, size_t size, bool marked) {
        // The position is taken before the character is appended, so it is an index into the text
        // without marks.
        if (marked) marks.push_back(drawn.size());
        drawn.append(text.substr(at, size));
        return true;
    });
    return {std::move(drawn), std::move(marks)};
}

// A line as a part [Begin, End) of the text.
struct LineSpan {
    size_t Begin;
    size_t End;
};

// Appends the paragraph's lines broken between words so each fits the width where it can.
void WrapParagraph(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text, size_t begin,
                   size_t finish, int width, std::vector<LineSpan>& lines) {
    size_t start = begin;
    while (true) {
        // The longest run of whole words from start that fits; at least one word.
        size_t end = start;
        size_t fitted = std::u16string_view::npos;
        while (end < finish) {
            size_t wordEnd = end;
            while (wordEnd < finish && IsBreakSpace(text[wordEnd])) ++wordEnd;
            while (wordEnd < finish && !IsBreakSpace(text[wordEnd])) ++wordEnd;
            const bool fits = measurer.TextWidth(font, text.substr(start, wordEnd - start)) <= width;
            // Once some words fit, a word that overflows ends the line before it. While fitted is
            // still npos, the first word is taken even if it alone is too wide, and the loop stops
            // after it.
            if (!fits && fitted != std::u16string_view::npos) break;
            fitted = wordEnd;
            end = wordEnd;
            if (!fits) break;
        }
        if (fitted == std::u16string_view::npos) fitted = finish;
        lines.push_back({start, fitted});
        start = fitted;
        // Blanks where a line is broken are not drawn.
        while (start < finish && IsBreakSpace(text[start])) ++start;
        if (start >= finish) return;
    }
}

std::vector<LineSpan> LineSpans(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text,
                                int wrapWidth) {
    std::vector<LineSpan> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = text.size();
        // Empty paragraphs, and any paragraph when wrapWidth is 0 or below, give exactly one line
        // as they stand.
        if (wrapWidth > 0 && end > start) WrapParagraph(measurer, font, text, start, end, wrapWidth, lines);
        else lines.push_back({start, end});
        if (end == text.size()) break;
        // CR LF counts as one line end, so "a\r\nb" gives two lines while "a\n\rb" gives three; a
        // text ending in a line end gets a final empty line.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace

std::u16string WithoutAcceleratorMarks(std::u16string_view text) { return ReadMarks(text).first; }

std::vector<std::u16string> DrawnLines(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text,
                                       int wrapWidth) {
    std::vector<std::u16string> lines;
    for (const LineSpan& span : LineSpans(measurer, font, text, wrapWidth))
        lines.emplace_back(text.substr(span.Begin, span.End - span.Begin));
    return lines;
}

std::vector<TDrawnLine> DrawnLinesMarked(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text,
                                         int wrapWidth, bool accelerators) {
    auto [drawn, marks] = accelerators ? ReadMarks(text) : std::pair{std::u16string(text), std::vector<size_t>()};
    std::vector<TDrawnLine> lines;
    for (const LineSpan& span : LineSpans(measurer, font, drawn, wrapWidth)) {
        TDrawnLine line{drawn.substr(span.Begin, span.End - span.Begin)};
        // Marks are ascending, so lower_bound finds the first mark at or after the line start. It
        // counts only when it lies before the line end, and its index becomes relative to the
        // line.
        const auto mark = std::lower_bound(marks.begin(), marks.end(), span.Begin);
        if (mark != marks.end() && *mark < span.End) line.Underlined = static_cast<int>(*mark - span.Begin);
        lines.push_back(std::move(line));
    }
    return lines;
}

int WidestLine(ITextMeasurer& measurer, const TLayoutFont& font, const std::vector<std::u16string>& lines) {
    int widest = 0;
    for (const std::u16string& line : lines) widest = std::max(widest, measurer.TextWidth(font, line));
    return widest;
}

}  // namespace localizer
