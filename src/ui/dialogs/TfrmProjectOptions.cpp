/*
 * Builds the project options dialog: three radio buttons that choose where output goes, a path
 * edit used only for the "specified" choice, and three check boxes. The opener fills the dialog
 * through the setters and reads it back through the getters. The two keyword directories travel as
 * the kTranslationDirectory and kProjectOutputDirectory strings, and any other string travels as a
 * literal path.
 */
#include "ui/dialogs/TfrmProjectOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "env/AnsiCase.h"
#include "model/project/TProjectData.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/text/UiText.h"

namespace localizer {

TfrmProjectOptions::TfrmProjectOptions(QWidget* parent) : TfrmAbstractDialog("frmProjectOptions", 6, parent) {
    QVBoxLayout& output = AddGroup("grpOutputDirectory", Body());
    rbTranslationDirectory = AddNamed<QRadioButton>("rbTranslationDirectory", output);
    rbProjectOutputDirectory = AddNamed<QRadioButton>("rbProjectOutputDirectory", output);
    rbSpecified = AddNamed<QRadioButton>("rbSpecified", output);
    ctlOutputDir = AddNamed<QLineEdit>("ctlOutputDir", output);
    ctlOutputDir->setMinimumWidth(420);
    QVBoxLayout& options = AddGroup("grpOptions", Body());
    chkGlobalExclusion = AddNamed<QCheckBox>("chkGlobalExclusion", options);
    chkWriteTRDFiles = AddNamed<QCheckBox>("chkWriteTRDFiles", options);
    chkWriteTRSFiles = AddNamed<QCheckBox>("chkWriteTRSFiles", options);
    // Keeps the path edit enabled only while the specified choice is checked.
    connect(rbSpecified, &QRadioButton::toggled, ctlOutputDir, &QLineEdit::setEnabled);
    Bind({"TfrmAbstractDialog", "TfrmProjectOptions"});
}

void TfrmProjectOptions::SetOutputDir(const std::string& outputDir) {
    // Cleared first, so a path from an earlier call does not linger behind a keyword button.
    ctlOutputDir->clear();
    if (SameText(outputDir, kTranslationDirectory)) {
        rbTranslationDirectory->setChecked(true);
    } else if (SameText(outputDir, kProjectOutputDirectory)) {
        rbProjectOutputDirectory->setChecked(true);
    } else {
        rbSpecified->setChecked(true);
        ctlOutputDir->setText(FromUtf8(outputDir));
    }
    // Set directly, because setChecked on an already checked button emits no toggled signal.
    ctlOutputDir->setEnabled(rbSpecified->isChecked());
}

std::string TfrmProjectOptions::GetOutputDir() const {
    // Returns the constant's own spelling, so a keyword passed in another case comes back in its
    // canonical form.
    if (rbTranslationDirectory->isChecked()) return kTranslationDirectory;
    if (rbProjectOutputDirectory->isChecked()) return kProjectOutputDirectory;
    // An empty edit yields an empty string, which SetOutputDir maps back to the specified choice
    // with no text.
    return Utf8(ctlOutputDir->text());
}

void TfrmProjectOptions::SetGlobalExclusion(bool value) { chkGlobalExclusion->setChecked(value); }
bool TfrmProjectOptions::GetGlobalExclusion() const { return chkGlobalExclusion->isChecked(); }
void TfrmProjectOptions::SetWriteTRDFiles(bool value) { chkWriteTRDFiles->setChecked(value); }
bool TfrmProjectOptions::GetWriteTRDFiles() const { return chkWriteTRDFiles->isChecked(); }
void TfrmProjectOptions::SetWriteTRSFiles(bool value) { chkWriteTRSFiles->setChecked(value); }
bool TfrmProjectOptions::GetWriteTRSFiles() const { return chkWriteTRSFiles->isChecked(); }

}  // namespace localizer
