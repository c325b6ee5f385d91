#pragma once
// A drop-down list of the languages a switcher offers, one entry per display text; it follows the
// switcher's language and tells the switcher the selected one.
#include <QComboBox>

#include "uilang/LanguageDisplayName.h"
#include "ui/langswitch/TZRLCLanguageSwitcher.h"

namespace localizer {

class TZRLCLanguageComboBox : public QComboBox {
    Q_OBJECT
public:
    TZRLCLanguageComboBox(TZRLCLanguageSwitcher* switcher, QWidget* parent = nullptr);
    ~TZRLCLanguageComboBox() override;

    TZRLCLangDisplayStyle EntryStyle = TZRLCLangDisplayStyle::lsldsLangAndCountryName;

    // The identifier of the selected entry; 0 when none.
    LangID SelectedLanguage() const;
    // By abbreviation (the last match wins), else by the primary language.
    void SelectLanguage(LangID language);
    void FillItems();

private:
    void SelectAbbreviation(const QString& abbreviation);

    TZRLCLanguageSwitcher* switcher_;
    TZRLCLanguageSwitcherLink link_;
};

}  // namespace localizer
