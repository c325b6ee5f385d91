/*
 * Shows the switcher's languages in a non-editable drop-down and keeps it in step with the
 * switcher through a registered link. When the switcher's language changes, the link selects an
 * entry; when the switcher asks for the chosen language, the link reads the selected one. Each
 * entry holds its language identifier as item data and its abbreviation under kAbbreviationRole,
 * and entries are matched by that abbreviation.
 */
#include "ui/langswitch/TZRLCLanguageComboBox.h"

#include "ui/text/UiText.h"

namespace localizer {
namespace {

constexpr int kAbbreviationRole = Qt::UserRole + 1;

}  // namespace

TZRLCLanguageComboBox::TZRLCLanguageComboBox(TZRLCLanguageSwitcher* switcher, QWidget* parent)
    : QComboBox(parent), switcher_(switcher) {
    setObjectName("ZRLCLanguageComboBox1");
    setEditable(false);
    link_.OnLanguageChanged = [this](TZRLCLanguageSwitcher&, LangID language) { SelectLanguage(language); };
    link_.OnGetLanguage = [this](TZRLCLanguageSwitcher&, LangID& language) { language = SelectedLanguage(); };
    if (switcher_) {
        switcher_->AddLink(&link_);
        // The box is filled before links are notified, so this box's handler finds the entries it
        // must select; NotifyLinks tells every registered link, not only this one.
        FillItems();
        switcher_->NotifyLinks();
    }
}

TZRLCLanguageComboBox::~TZRLCLanguageComboBox() {
    if (switcher_) switcher_->RemoveLink(&link_);
}

LangID TZRLCLanguageComboBox::SelectedLanguage() const {
    // currentData reads Qt::UserRole, where addItem stored the identifier.
    return currentIndex() < 0 ? 0 : currentData().toUInt();
}

void TZRLCLanguageComboBox::SelectAbbreviation(const QString& abbreviation) {
    int match = -1;
    // The scan runs through all entries without stopping, so the last match wins; with no match
    // the index becomes -1 and nothing is selected.
    for (int i = 0; i < count(); ++i)
        if (itemData(i, kAbbreviationRole).toString().compare(abbreviation, Qt::CaseInsensitive) == 0) match = i;
    setCurrentIndex(match);
}

void TZRLCLanguageComboBox::SelectLanguage(LangID language) {
    SelectAbbreviation(FromUtf8(LanguageAbbreviation(language)));
    // Falls back to the primary language's abbreviation when the exact one selects nothing or
    // selects another language.
    if (SelectedLanguage() != language) SelectAbbreviation(FromUtf8(LanguageAbbreviation(PrimaryLangId(language))));
}

void TZRLCLanguageComboBox::FillItems() {
    // The selection is kept by abbreviation because clear() drops every row and the refill builds
    // new ones.
    const QString selected = currentIndex() < 0 ? QString() : itemData(currentIndex(), kAbbreviationRole).toString();
    clear();
    if (!switcher_) return;
    switcher_->FillLanguageList(false);
    for (int i = 0; i < switcher_->LanguageList.Count(); ++i) {
        const TZRLCLanguageCollectionItem& item = switcher_->LanguageList.Items(i);
        const QString text = SystemAnsiToQString(LanguageDisplayName(item.GetLangID(), EntryStyle));
        // An entry whose display text is already present is skipped, so the first language with a
        // given text keeps it.
        if (findText(text, Qt::MatchExactly) >= 0) continue;
        addItem(text, item.GetLangID());
        setItemData(count() - 1, SystemAnsiToQString(item.Abbreviation()), kAbbreviationRole);
    }
    SelectAbbreviation(selected);
}

}  // namespace localizer
