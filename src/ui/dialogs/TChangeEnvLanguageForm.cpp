/*
 * Dialog that offers the interface languages through a combo box backed by the language switcher
 * of the program file. OK applies the chosen language before the dialog closes, and an unusable
 * library is reported in an error box. The switcher is a member built in the initializer list, so
 * it exists before the combo box is given its address.
 */
#include "ui/dialogs/TChangeEnvLanguageForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/langswitch/TZRLCLanguageComboBox.h"
#include "ui/resources/ResourceModuleSwitching.h"
#include "ui/text/UiText.h"

namespace localizer {

TChangeEnvLanguageForm::TChangeEnvLanguageForm(const std::string& programFile, QWidget* parent)
    : TfrmAbstractDialog("ChangeEnvLanguageForm", 0, parent), switcher_(programFile) {
    auto* explanation = AddNamed<QLabel>("lblExplanation", Body());
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(380);
    // The combo box lists and selects through switcher_.
    ZRLCLanguageComboBox1 = new TZRLCLanguageComboBox(&switcher_);
    Body().addWidget(ZRLCLanguageComboBox1);
    btnHelp()->hide();
    // Drops the base dialog's own connections of OK to this object, so that the selection is
    // applied before accept.
    disconnect(btnOK(), nullptr, this, nullptr);
    connect(btnOK(), &QPushButton::clicked, this, [this] {
        btnOKClick();
        // The dialog is accepted even after an error box from btnOKClick.
        accept();
    });
    // Binds texts by the class names, the base dialog's first.
    Bind({"TfrmAbstractDialog", "TChangeEnvLanguageForm"});
}

TChangeEnvLanguageForm::~TChangeEnvLanguageForm() = default;

void TChangeEnvLanguageForm::btnOKClick() {
    try {
        switcher_.ApplySelection();
    } catch (const EUnusableLanguageLibrary& error) {
        Questions().MessageDlg(ResFormat(TChangeEnvLanguageForm_SUnusableLibrary, {error.FileName}),
                               TMsgDlgType::mtError, mbOK);
    }
}

}  // namespace localizer
