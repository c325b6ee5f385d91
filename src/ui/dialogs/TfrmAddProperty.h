#pragma once
// "Add Property": where a new user-defined item goes (owner), its name and its type.
#include <string>
#include <vector>

#include "ui/dialogs/TfrmAbstractDialog.h"
#include "ui/shared/UserDefinedLists.h"

class QComboBox;
class QLineEdit;

namespace localizer {

class TModuleHelper;

class TfrmAddProperty : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TfrmAddProperty(QWidget* parent = nullptr);

    void SetModule(TModuleHelper& module);
    // The owner entry's text up to its first space.
    std::string OwnerPath() const;
    std::string PropertyName() const;
    // The selected type's code; 0 when none is selected.
    int TypeCode() const;

    QComboBox *ctlOwner, *ctlPropertyType;
    QLineEdit* ctlPropertyName;

private:
    void OwnerChanged();
    void EnableType();
    std::vector<TOwnerEntry> owners_;
};

}  // namespace localizer
