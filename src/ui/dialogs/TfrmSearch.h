#pragma once
// "Find" and "Replace": the search text with its history, the replacement, the options and the
// scope, filled from and stored back into the run's search settings.
#include "ui/dialogs/TfrmAbstractDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace localizer {

class TfrmSearch : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TfrmSearch(QWidget* parent = nullptr);

    void SetReplaceMode(bool replaceMode);
    // Writes the dialog's choices into the search settings; the opener calls it after "OK".
    void StoreSettings() const;

    QComboBox* ctlSearchString;
    QLineEdit* ctlNewText;
    QCheckBox *ctlCaseSensitive, *ctlWords, *ctlAsk, *ctlReplaceAll;
    QCheckBox *ctlTranslatedValue, *ctlOriginalValue, *ctlPropertyName;

private:
    void LoadSettings();
    QLabel* lblNewText_;
    QGroupBox* grpScope_;
    bool replaceMode_ = false;
};

}  // namespace localizer
