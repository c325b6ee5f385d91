/*
 * Lists a form's user-defined items in a sorted list and lets the user add one through the
 * add-property dialog or remove the selected one. SetModule stores the module and fills the list
 * from its root. Each add or remove changes the root at once, sets the changed flag and fills the
 * list again, so the list always mirrors the root. Each list item carries its index into entries_
 * under Qt::UserRole, because sorting reorders the rows but not the vector.
 */
#include "ui/dialogs/TfrmUserDefinedProperties.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/forms/TModuleHelper.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/TfrmAddProperty.h"
#include "ui/text/UiText.h"

namespace localizer {

TfrmUserDefinedProperties::TfrmUserDefinedProperties(QWidget* parent)
    : TfrmAbstractDialog("frmUserDefinedProperties", 14, parent) {
    auto* label = AddNamed<QLabel>("lblProps", Body());
    auto* row = new QHBoxLayout;
    ctlProps = AddNamed<QListWidget>("ctlProps", *row);
    ctlProps->setSortingEnabled(true);
    ctlProps->setMinimumSize(340, 220);
    label->setBuddy(ctlProps);
    auto* buttons = new QVBoxLayout;
    AddBtn = AddNamed<QPushButton>("AddBtn", *buttons);
    RemoveBtn = AddNamed<QPushButton>("RemoveBtn", *buttons);
    buttons->addStretch(1);
    row->addLayout(buttons);
    Body().addLayout(row);
    // Additions and removals are applied to the root as they happen, so there is nothing for
    // Cancel to undo.
    btnCancel()->hide();
    connect(AddBtn, &QPushButton::clicked, this, &TfrmUserDefinedProperties::AddClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TfrmUserDefinedProperties::RemoveClick);
    connect(ctlProps, &QListWidget::itemSelectionChanged, this, &TfrmUserDefinedProperties::UpdateRemove);
    Bind({"TfrmAbstractDialog", "TfrmUserDefinedProperties"});
    // Nothing is selected yet, so Remove starts disabled.
    UpdateRemove();
}

void TfrmUserDefinedProperties::SetModule(TModuleHelper& module) {
    module_ = &module;
    Refill();
}

void TfrmUserDefinedProperties::Refill() {
    ctlProps->clear();
    // Without a module or a root the list stays empty. entries_ is replaced whole, so the indices
    // stored in the items stay valid until the next refill.
    entries_ = module_ && module_->Root ? UserDefinedItems(*module_->Root) : std::vector<TUserDefinedEntry>();
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto* item = new QListWidgetItem(SystemAnsiToQString(entries_[i].Path));
        // The row is found again by this index, not by its position, because the sorted order
        // differs from the order of entries_.
        item->setData(Qt::UserRole, static_cast<int>(i));
        ctlProps->addItem(item);
    }
    UpdateRemove();
}

void TfrmUserDefinedProperties::UpdateRemove() { RemoveBtn->setEnabled(!ctlProps->selectedItems().isEmpty()); }

void TfrmUserDefinedProperties::RemoveClick() {
    const QList<QListWidgetItem*> selected = ctlProps->selectedItems();
    if (selected.isEmpty()) return;
    // Only the first selected item is removed. Its stored index picks the entry whose data is
    // passed on.
    RemoveUserDefined(entries_.at(static_cast<size_t>(selected.front()->data(Qt::UserRole).toInt())).Data);
    changed_ = true;
    Refill();
}

void TfrmUserDefinedProperties::AddClick() {
    // Without a root there is nothing to add to.
    if (!module_ || !module_->Root) return;
    TfrmAddProperty dialog(this);
    dialog.SetModule(*module_);
    // A cancelled dialog leaves both the root and the changed flag untouched.
    if (!Questions().Execute(dialog)) return;
    AddUserDefined(*module_->Root, dialog.OwnerPath(), dialog.PropertyName(), dialog.TypeCode());
    changed_ = true;
    Refill();
}

}  // namespace localizer
