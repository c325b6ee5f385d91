#pragma once
// "Language": picks one of every language the system knows, to add to a project.
#include <string>

#include "env/LangId.h"
#include "ui/dialogs/TfrmAbstractDialog.h"

class QListWidget;

namespace localizer {

class TfrmNewLanguage : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TfrmNewLanguage(QWidget* parent = nullptr);

    QListWidget* ctlLanguage() const { return ctlLanguage_; }
    // The identifier of the selected entry; raises EConvertError when its text holds none.
    LangID GetSelectedLanguage() const;
    // Selects the entry of the identifier; false when there is none.
    bool SelectLanguage(LangID id);

    void accept() override;

private:
    QListWidget* ctlLanguage_;
};

// The entry text of a language ("German (Germany)\t[$0407] .DEU"); empty when the system has
// no language name or abbreviation for it.
std::string NewLanguageEntry(LangID id);

}  // namespace localizer
