#pragma once
// The pane under the item grids: the item's name, the checks' findings, its original (read-only)
// and its translation, both multi-line with format directives and accelerators marked.
#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace localizer {

class TTranslationEditorPane : public QWidget {
    Q_OBJECT
public:
    explicit TTranslationEditorPane(QWidget* parent = nullptr);

    // Shows an item; line breaks are shown as such.
    void ShowItem(const QString& name, const QString& original, const QString& translation, bool editable,
                  const QStringList& errors, const QStringList& warnings);
    void ShowNothing();
    // The translation as typed, and whether it was typed since the item was shown.
    QString Translation() const;
    bool Changed() const;
    void SetFindings(const QStringList& errors, const QStringList& warnings);
    void SetTextFont(const QFont& font);

    QPlainTextEdit& OriginalEdit() const { return *ctlOriginalText_; }
    QPlainTextEdit& TranslationEdit() const { return *ctlTranslationText_; }

private:
    QLabel* ctlItemName_;
    QLabel* ctlItemFindings_;
    QPlainTextEdit* ctlOriginalText_;
    QPlainTextEdit* ctlTranslationText_;
};

}  // namespace localizer
