#pragma once
// "Change Vorlane Translator Environment Language": the languages of the libraries beside the
// program plus its own; OK switches to the chosen one.
#include <string>

#include "ui/dialogs/TfrmAbstractDialog.h"
#include "ui/langswitch/TZRLCLanguageSwitcher.h"

namespace localizer {

class TZRLCLanguageComboBox;

class TChangeEnvLanguageForm : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TChangeEnvLanguageForm(const std::string& programFile, QWidget* parent = nullptr);
    ~TChangeEnvLanguageForm() override;

    TZRLCLanguageSwitcher& ZRLCLanguageSwitcher() { return switcher_; }
    TZRLCLanguageComboBox* ZRLCLanguageComboBox1;

    void btnOKClick();

private:
    TZRLCLanguageSwitcher switcher_;
};

}  // namespace localizer
