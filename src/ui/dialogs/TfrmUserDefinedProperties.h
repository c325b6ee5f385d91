#pragma once
// "User Defined Properties": the user-defined items of a form, with Add and Remove.
#include <vector>

#include "ui/dialogs/TfrmAbstractDialog.h"
#include "ui/shared/UserDefinedLists.h"

class QListWidget;

namespace localizer {

class TModuleHelper;

class TfrmUserDefinedProperties : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TfrmUserDefinedProperties(QWidget* parent = nullptr);

    void SetModule(TModuleHelper& module);
    // Whether an item was added or removed.
    bool Changed() const { return changed_; }
    void AddClick();
    void RemoveClick();

    QListWidget* ctlProps;
    QPushButton *AddBtn, *RemoveBtn;

private:
    void Refill();
    void UpdateRemove();
    TModuleHelper* module_ = nullptr;
    std::vector<TUserDefinedEntry> entries_;
    bool changed_ = false;
};

}  // namespace localizer
