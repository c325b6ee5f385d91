#pragma once
// "Project Options": where the translation libraries go, and three project flags.
#include <string>

#include "ui/dialogs/TfrmAbstractDialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace localizer {

class TfrmProjectOptions : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TfrmProjectOptions(QWidget* parent = nullptr);

    // "<TranslationDirectory>" and "<ProjectOutputDirectory>" (any case) select their buttons,
    // anything else "Specified:" with the text.
    void SetOutputDir(const std::string& outputDir);
    std::string GetOutputDir() const;
    void SetGlobalExclusion(bool value);
    bool GetGlobalExclusion() const;
    void SetWriteTRDFiles(bool value);
    bool GetWriteTRDFiles() const;
    void SetWriteTRSFiles(bool value);
    bool GetWriteTRSFiles() const;

    QRadioButton *rbTranslationDirectory, *rbProjectOutputDirectory, *rbSpecified;
    QLineEdit* ctlOutputDir;
    QCheckBox *chkGlobalExclusion, *chkWriteTRDFiles, *chkWriteTRSFiles;
};

}  // namespace localizer
