#pragma once
// "Auto Translation": the translation memory's proposals for an item's original, the known
// translations and below them the fuzzy matches with their scores; the user takes one (or types
// another) with "Translate", passes the item with "Skip" or ends with "Close". In a walk over all
// items it also offers to fill the next items from fuzzy matches.
#include <string>
#include <vector>

#include "memory/AutoTranslate.h"
#include "ui/dialogs/TfrmAbstractDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace localizer {

class TfrmAutoTranslate : public TfrmAbstractDialog, public IAutoTranslateDialog {
    Q_OBJECT
public:
    // Originals are shown in one code page, translations in another.
    TfrmAutoTranslate(unsigned originalCodePage, unsigned translationCodePage, QWidget* parent = nullptr);

    void SetItem(const std::string& fieldName, const std::string& original,
                 const std::vector<TMemoryProposal>& proposals) override;
    void SetFuzzyFill(const TFuzzyFill& fill) override;
    TAutoTranslateResult ShowModal() override;
    std::string GetTranslation() override;
    TFuzzyFill GetFuzzyFill() override;

    // The result a closed dialog had: accepted is Translate, this code Skip, anything else Close.
    static constexpr int SkipResult = 3;
    TAutoTranslateResult Result() const;

    // Refuses a translation the code page cannot hold.
    void accept() override;

    QLineEdit *FieldNameEdit, *ctlOriginal, *ctlTranslation;
    QListWidget* ctlKnownTranslations;
    QTreeWidget* ctlFuzzyMatches;  // score, translation, source text
    QCheckBox* chkFillFuzzy;
    QSpinBox* edtFillMinimum;
    QLabel* lblFillUnclear;
    QPushButton* btnSkip;

private:
    unsigned originalCodePage_;
    unsigned translationCodePage_;
};

}  // namespace localizer
