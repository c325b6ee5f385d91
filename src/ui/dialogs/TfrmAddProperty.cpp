/*
 * Fills the Add Property form with the module's possible owners, sorted by their display text, and
 * enables the name and type inputs according to the chosen owner's kind. Each combo entry stores
 * its index into owners_ as item data, so the sorted visible order keeps the link to its entry.
 * OwnerChanged follows that index to decide which inputs are editable and what name to propose.
 * OwnerPath, PropertyName and TypeCode read the finished choices back.
 */
#include "ui/dialogs/TfrmAddProperty.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "model/forms/TModuleHelper.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/UiStrings.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The type codes of the type list's entries, in order.
constexpr int kTypeCodes[] = {1, 2, 3, 5, 6, 7, 8, 9};

// The owner kind's numeric value indexes the format table, so the table's order must match the
// values of TOwnerKind.
QString EntryText(const TOwnerEntry& entry) {
    const TResStringId formats[] = {TfrmAddProperty_SComponentOwner, TfrmAddProperty_SCollectionOwner,
                                    TfrmAddProperty_SCollectionItemOwner, TfrmAddProperty_SListOwner};
    return ResFormat(formats[static_cast<int>(entry.Kind)], {entry.Path});
}

}  // namespace

TfrmAddProperty::TfrmAddProperty(QWidget* parent) : TfrmAbstractDialog("frmAddProperty", 15, parent) {
    auto* grid = new QGridLayout;
    ctlOwner = AddLabelled<QComboBox>(*grid, 0, "lblOwner", "ctlOwner");
    ctlOwner->setMinimumWidth(320);
    ctlPropertyName = AddLabelled<QLineEdit>(*grid, 1, "lblPropertyName", "ctlPropertyName");
    ctlPropertyType = AddLabelled<QComboBox>(*grid, 2, "lblPropertyType", "ctlPropertyType");
    Body().addLayout(grid);
    Bind({"TfrmAbstractDialog", "TfrmAddProperty"});
    // Starts on the first type, which maps to code 1 in kTypeCodes.
    ctlPropertyType->setCurrentIndex(0);
    connect(ctlOwner, &QComboBox::currentIndexChanged, this, &TfrmAddProperty::OwnerChanged);
    // The owner list is still empty here, so this disables both inputs until an owner is chosen.
    OwnerChanged();
}

void TfrmAddProperty::SetModule(TModuleHelper& module) {
    // Without a root the list stays empty and no owner can be chosen.
    owners_ = module.Root ? OwnerEntries(*module.Root) : std::vector<TOwnerEntry>();
    std::vector<std::pair<QString, int>> sorted;
    for (size_t i = 0; i < owners_.size(); ++i) sorted.emplace_back(EntryText(owners_[i]), static_cast<int>(i));
    // stable_sort keeps entries whose texts compare equal ignoring case in their OwnerEntries
    // order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    // Blocked so that clearing and refilling does not run OwnerChanged for every intermediate
    // selection; one explicit call follows.
    const QSignalBlocker block(ctlOwner);
    ctlOwner->clear();
    for (const auto& [text, index] : sorted) ctlOwner->addItem(text, index);
    // No owner is preselected, so the name and type inputs stay disabled until the user picks one.
    ctlOwner->setCurrentIndex(-1);
    OwnerChanged();
}

void TfrmAddProperty::EnableType() {
    ctlPropertyType->setEnabled(true);
    // A Collection owner leaves the type at -1; switching to a kind that takes a type restores the
    // first type.
    if (ctlPropertyType->currentIndex() < 0) ctlPropertyType->setCurrentIndex(0);
}

void TfrmAddProperty::OwnerChanged() {
    ctlPropertyName->setEnabled(false);
    ctlPropertyType->setEnabled(false);
    const int selected = ctlOwner->currentIndex();
    if (selected < 0) return;
    // The item data is the index into owners_ stored by SetModule, not the visible row, which
    // differs after sorting.
    const TOwnerEntry& owner = owners_.at(static_cast<size_t>(ctlOwner->itemData(selected).toInt()));
    switch (owner.Kind) {
        case TOwnerKind::Component:
        case TOwnerKind::CollectionItem:
            ctlPropertyName->clear();
            ctlPropertyName->setEnabled(true);
            EnableType();
            break;
        case TOwnerKind::Collection:
            // A collection's new item is named by its position: with 3 items present the name is
            // "[3]". Both inputs stay disabled and no type is selected, so TypeCode returns 0.
            ctlPropertyName->setText(QString("[%1]").arg(owner.Property->CollectionItems.size()));
            ctlPropertyType->setCurrentIndex(-1);
            break;
        case TOwnerKind::List:
            // A list's new element is also named by its next index, but its type stays selectable.
            ctlPropertyName->setText(QString("[%1]").arg(owner.Property->Elements.size()));
            EnableType();
            break;
    }
}

std::string TfrmAddProperty::OwnerPath() const {
    const QString text = ctlOwner->currentText();
    // Without a space, indexOf gives -1 and left(-1) returns the whole text; with no owner
    // selected the text is empty.
    return Utf8(text.left(text.indexOf(' ')));
}

std::string TfrmAddProperty::PropertyName() const { return Utf8(ctlPropertyName->text()); }

int TfrmAddProperty::TypeCode() const {
    const int index = ctlPropertyType->currentIndex();
    // The combo index maps through kTypeCodes, so entry 3 gives code 5; -1 or an index past the
    // table gives 0.
    return index >= 0 && index < static_cast<int>(std::size(kTypeCodes)) ? kTypeCodes[index] : 0;
}

}  // namespace localizer
