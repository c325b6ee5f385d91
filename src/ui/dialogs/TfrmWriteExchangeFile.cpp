/*
 * Builds the dialog for writing an exchange file: a file-name edit, three property-class boxes and
 * six option boxes, and turns their states into the writer's options. Two handlers keep the boxes
 * consistent. Toggling C escapes checks or clears the encoding boxes. A changed file name enables
 * the options only when the name resolves to the exchange-file format. GetOptions reads every box
 * as it stands, whether enabled or not.
 */
#include "ui/dialogs/TfrmWriteExchangeFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "interchange/TranslatorFile.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Creates a named check box in the layout with its starting state; the states passed below are the
// defaults until a setter or the user changes them.
QCheckBox* Box(const char* name, QLayout& layout, bool checked) {
    auto* box = AddNamed<QCheckBox>(name, layout);
    box->setChecked(checked);
    return box;
}

}  // namespace

TfrmWriteExchangeFile::TfrmWriteExchangeFile(QWidget* parent) : TfrmAbstractDialog("frmWriteExchangeFile", 160, parent) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel;
    label->setObjectName("lblFileName");
    edtFileName = new QLineEdit;
    edtFileName->setObjectName("edtFileName");
    edtFileName->setMinimumWidth(440);
    label->setBuddy(edtFileName);
    row->addWidget(label);
    row->addWidget(edtFileName, 1);
    Body().addLayout(row);
    // By default only string properties are selected.
    QVBoxLayout& types = AddGroup("grpPropertyTypes", Body());
    chkStringProperties = Box("chkStringProperties", types, true);
    chkNumericProperties = Box("chkNumericProperties", types, false);
    chkSymbolProperties = Box("chkSymbolProperties", types, false);
    QVBoxLayout& options = AddGroup("grpOptions", Body());
    chkIncludeOriginal = Box("chkIncludeOriginal", options, true);
    chkIncludeProtected = Box("chkIncludeProtected", options, false);
    chkUseCEsc = Box("chkUseCEsc", options, true);
    chkEncodeDoubleQuotes = Box("chkEncodeDoubleQuotes", options, true);
    chkEncodeVerticalLines = Box("chkEncodeVerticalLines", options, true);
    chkEncodeSingleQuotes = Box("chkEncodeSingleQuotes", options, false);
    connect(chkUseCEsc, &QCheckBox::toggled, this, &TfrmWriteExchangeFile::UseCEscToggled);
    // This runs only when the text changes, so the options stay enabled until the first name is
    // set.
    connect(edtFileName, &QLineEdit::textChanged, this, &TfrmWriteExchangeFile::FileNameChanged);
    Bind({"TfrmAbstractDialog", "TfrmWriteExchangeFile"});
}

// Turning C escapes on checks double quotes and vertical lines but leaves single quotes as they
// were. Turning it off clears single quotes, and the loop below disables all three boxes.
void TfrmWriteExchangeFile::UseCEscToggled(bool on) {
    chkEncodeDoubleQuotes->setChecked(on);
    chkEncodeVerticalLines->setChecked(on);
    if (!on) chkEncodeSingleQuotes->setChecked(false);
    for (QCheckBox* box : {chkEncodeDoubleQuotes, chkEncodeVerticalLines, chkEncodeSingleQuotes}) box->setEnabled(on);
}

// The options of the exchange file's encoding do not apply to XLIFF.
void TfrmWriteExchangeFile::FileNameChanged(const QString& fileName) {
    // Any name that the format function does not classify as an exchange file, XLIFF for example,
    // disables the exchange-only options.
    const bool exchangeFile = TranslatorFileFormat(Utf8(fileName)) == TTranslatorFileFormat::ExchangeFile;
    chkIncludeOriginal->setEnabled(exchangeFile);
    chkUseCEsc->setEnabled(exchangeFile);
    // The encoding boxes need both conditions: the exchange-file format, and C escapes checked.
    for (QCheckBox* box : {chkEncodeDoubleQuotes, chkEncodeVerticalLines, chkEncodeSingleQuotes})
        box->setEnabled(exchangeFile && chkUseCEsc->isChecked());
}

// setText emits textChanged when the text differs, so FileNameChanged adjusts the enabled options
// for the new name.
void TfrmWriteExchangeFile::SetFileName(const std::string& fileName) { edtFileName->setText(FromUtf8(fileName)); }

std::string TfrmWriteExchangeFile::GetFileName() const { return Utf8(edtFileName->text()); }

// Example: types 5 checks the string and symbol boxes and unchecks the numeric box.
void TfrmWriteExchangeFile::SetPropertyTypes(unsigned types) {
    chkStringProperties->setChecked(types & kStringProperties);
    chkNumericProperties->setChecked(types & kNumericProperties);
    chkSymbolProperties->setChecked(types & kSymbolProperties);
}

void TfrmWriteExchangeFile::SetIncludeOriginal(bool value) { chkIncludeOriginal->setChecked(value); }

TExchangeWriteOptions TfrmWriteExchangeFile::GetOptions() const {
    TExchangeWriteOptions options;
    // This is the inverse of SetPropertyTypes: string and symbol checked gives kStringProperties |
    // kSymbolProperties.
    options.PropertyClasses = (chkStringProperties->isChecked() ? kStringProperties : 0) |
                              (chkNumericProperties->isChecked() ? kNumericProperties : 0) |
                              (chkSymbolProperties->isChecked() ? kSymbolProperties : 0);
    options.IncludeOriginal = chkIncludeOriginal->isChecked();
    options.IncludeProtected = chkIncludeProtected->isChecked();
    options.UseCEsc = chkUseCEsc->isChecked();
    // The set is cleared first so that only the checked boxes add characters. Disabled boxes still
    // count with their current check state.
    options.Forced = {};
    if (chkEncodeDoubleQuotes->isChecked()) options.Forced.Include('"');
    if (chkEncodeSingleQuotes->isChecked()) options.Forced.Include('\'');
    if (chkEncodeVerticalLines->isChecked()) options.Forced.Include('|');
    return options;
}

}  // namespace localizer
