#pragma once
// "Auto Translation": the known translations of an item's original; the user takes one (or
// types another) with "Translate", passes the item with "Skip" or ends with "Close".
#include <string>
#include <vector>

#include "memory/AutoTranslate.h"
#include "ui/dialogs/TfrmAbstractDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace localizer {

class TfrmAutoTranslate : public TfrmAbstractDialog, public IAutoTranslateDialog {
    Q_OBJECT
public:
    // Originals are shown in one code page, translations in another.
    TfrmAutoTranslate(unsigned originalCodePage, unsigned translationCodePage, QWidget* parent = nullptr);

    void SetItem(const std::string& fieldName, const std::string& original,
                 const std::vector<std::string>& knownTranslations) override;
    TAutoTranslateResult ShowModal() override;
    std::string GetTranslation() override;

    // The result a closed dialog had: accepted is Translate, this code Skip, anything else Close.
    static constexpr int SkipResult = 3;
    TAutoTranslateResult Result() const;

    // Refuses a translation the code page cannot hold.
    void accept() override;

    QLineEdit *FieldNameEdit, *ctlOriginal, *ctlTranslation;
    QListWidget* ctlKnownTranslations;
    QPushButton* btnSkip;

private:
    unsigned originalCodePage_;
    unsigned translationCodePage_;
};

}  // namespace localizer
