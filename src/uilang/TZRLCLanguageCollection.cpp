/*
 * Implements the switcher's language collection. Each item holds a language identifier and its
 * abbreviated name. Fill appends one item per language reported by ForEachAbbreviatedLanguage.
 * LanguageCollection keeps one function-local instance and refills it whenever it is found empty.
 */
#include "uilang/TZRLCLanguageCollection.h"

#include "env/SystemCodePages.h"
#include "uilang/AbbreviatedLanguages.h"
#include "uilang/LanguageDisplayName.h"
#include "uilang/LocaleText.h"

namespace localizer {

void TZRLCLanguageCollectionItem::SetLangID(LangID value) {
    langId_ = value;
    abbreviation_ = LocaleText(value, LocaleInfo::AbbrevLangName, LocaleTextCopy::ZRLCUClasses);
}

std::string TZRLCLanguageCollectionItem::DisplayName() const { return LanguageItemDisplayName(langId_, abbreviation_); }

TZRLCLanguageCollectionItem& TZRLCLanguageCollection::Add() {
    return Append(std::make_unique<TZRLCLanguageCollectionItem>(this));
}

void TZRLCLanguageCollection::Fill() {
    // Filling is raised for the whole enumeration and lowered in the destructor, so the flag is
    // cleared even when the enumeration throws.
    struct FillingFlag {
        bool& flag;
        explicit FillingFlag(bool& f) : flag(f) { flag = true; }
        ~FillingFlag() { flag = false; }
    } filling(filling_);
    ForEachAbbreviatedLanguage(SystemAnsiCodePage(), LocaleTextCopy::ZRLCUClasses,
                               [this](LangID id, std::string abbreviation) {
                                   // As SetLangID, with the abbreviation already at hand.
                                   TZRLCLanguageCollectionItem& item = Add();
                                   // The fields are set directly through the friend declaration,
                                   // which avoids the second locale lookup that SetLangID would
                                   // make.
                                   item.langId_ = id;
                                   item.abbreviation_ = std::move(abbreviation);
                               });
}

TZRLCLanguageCollection& LanguageCollection() {
    static TZRLCLanguageCollection collection;
    // An empty collection is filled again, whether it was never filled or was cleared by a caller.
    // If filling yields no items, every call tries again.
    if (collection.Count() == 0) collection.Fill();
    return collection;
}

}  // namespace localizer
