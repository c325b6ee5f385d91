#pragma once
// Marks what a translation must keep in the texts of the editor pane: format directives ("%s",
// "%d", "%0:s", "%-8.2f", "%%") and accelerators ("&F"; "&&" is a plain ampersand).
#include <QSyntaxHighlighter>

namespace localizer {

class TPlaceholderHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TPlaceholderHighlighter(QTextDocument* document);

    // The spans (start, length) of directives and accelerators in a line, for the tests.
    static QList<QPair<int, int>> Placeholders(const QString& text);
    static QList<QPair<int, int>> Accelerators(const QString& text);

protected:
    void highlightBlock(const QString& text) override;
};

}  // namespace localizer
