/*
 * Shows the module groups held by TSelectModuleGroup in a read-only two-column grid and returns
 * the chosen group's name. SelectModuleGroup runs the dialog through Questions().Execute and reads
 * the current row's group only when the dialog is accepted.
 */
#include "ui/dialogs/TSelectModuleGroupForm.h"

#include <QVBoxLayout>

#include "ui/shared/TQuestions.h"
#include "ui/grids/TDBGrid.h"

namespace localizer {

TSelectModuleGroupForm::TSelectModuleGroupForm(TdatCommon& common, QWidget* parent)
    : TfrmAbstractDialog("SelectModuleGroupForm", 0, parent), groups_(common) {
    // The grid gets a raw pointer to this model, so the model is created first and owned by the
    // form.
    model_ = std::make_unique<TDBGridModel>(groups_.Groups(), std::vector<TDBGridColumn>{{"GroupName"}, {"Remarks"}}, nullptr);
    // Grid errors are shown to the user instead of propagating.
    model_->OnError = [](const std::exception& error) { ShowException(error); };
    dbgGroups_ = new TDBGrid(model_.get(), "dbgGroups");
    dbgGroups_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgGroups_->setColumnWidth(0, 180);
    dbgGroups_->SetStretchedColumn(1);
    dbgGroups_->setMinimumSize(440, 240);
    Body().addWidget(dbgGroups_);
    // A double click accepts just as OK does.
    connect(dbgGroups_, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    Bind({"TfrmAbstractDialog", "TSelectModuleGroupForm"});
    dbgGroups_->ShowCurrentRecord();
}

TSelectModuleGroupForm::~TSelectModuleGroupForm() = default;

std::string SelectModuleGroup(TdatCommon& common) {
    TSelectModuleGroupForm form(common);
    // Cancelling yields the same empty string as accepting with no groups.
    return Questions().Execute(form) ? form.GetSelectedGroupName() : std::string();
}

}  // namespace localizer
