#pragma once
// "Select Module Group": the module groups in a read-only grid; a double click confirms.
#include <memory>
#include <string>

#include "memory/TSelectModuleGroup.h"
#include "ui/dialogs/TfrmAbstractDialog.h"

namespace localizer {

class TdatCommon;
class TDBGrid;
class TDBGridModel;

class TSelectModuleGroupForm : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TSelectModuleGroupForm(TdatCommon& common, QWidget* parent = nullptr);
    ~TSelectModuleGroupForm() override;

    TDBGrid& dbgGroups() const { return *dbgGroups_; }
    // The group of the current row; empty when there are none.
    std::string GetSelectedGroupName() { return groups_.GetSelectedGroupName(); }

private:
    TSelectModuleGroup groups_;
    std::unique_ptr<TDBGridModel> model_;  // goes before the table it shows
    TDBGrid* dbgGroups_;
};

// Shows the dialog; the chosen group, empty when cancelled.
std::string SelectModuleGroup(TdatCommon& common);

}  // namespace localizer
