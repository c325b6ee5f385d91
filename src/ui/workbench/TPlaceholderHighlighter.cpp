/*
 * Highlights format directives and accelerators in each text block of an editor document.
 * Placeholders and Accelerators find the spans and are static, so they work without a document.
 * highlightBlock paints accelerators after directives, so the accelerator format wins where the
 * two overlap.
 */
#include "ui/workbench/TPlaceholderHighlighter.h"

#include <QRegularExpression>
#include <QTextCharFormat>

namespace localizer {

TPlaceholderHighlighter::TPlaceholderHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QList<QPair<int, int>> TPlaceholderHighlighter::Placeholders(const QString& text) {
    // Delphi's Format: "%" [index ":"] ["-"] [width] ["." precision] type, or "%%".
    static const QRegularExpression directive(R"(%(%|(\d+|\*)?:?-?(\d+|\*)?(\.(\d+|\*))?[dDuUeEfFgGnNmMpPsSxX]))");
    QList<QPair<int, int>> spans;
    for (auto match = directive.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        spans.append({static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength())});
    }
    return spans;
}

QList<QPair<int, int>> TPlaceholderHighlighter::Accelerators(const QString& text) {
    QList<QPair<int, int>> spans;
    // Example: "&&Save &File" gives the one span (7, 2). The pair "&&" is skipped whole, and "& "
    // or a trailing "&" gives nothing.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&' && !text[i + 1].isSpace()) spans.append({i, 2});
        ++i;
    }
    return spans;
}

void TPlaceholderHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat placeholder;
    placeholder.setForeground(QColor(0x00, 0x60, 0xb0));
    placeholder.setBackground(QColor(0xe0, 0xec, 0xff));
    placeholder.setFontWeight(QFont::Bold);
    for (const auto& [start, length] : Placeholders(text)) setFormat(start, length, placeholder);
    QTextCharFormat accelerator;
    accelerator.setForeground(QColor(0xa0, 0x40, 0x00));
    accelerator.setFontUnderline(true);
    accelerator.setFontWeight(QFont::Bold);
    for (const auto& [start, length] : Accelerators(text)) setFormat(start, length, accelerator);
}

}  // namespace localizer
