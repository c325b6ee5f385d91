/*
 * Implements the second language collection, whose items keep identifier and abbreviation in step.
 * Setting one recomputes the other while the item synchronises and its collection is not loading.
 * Items made by Add synchronise. Fill makes items that do not, so both values come straight from
 * the enumeration. ZRLSwLanguageCollection fills its function-local instance once.
 */
#include "uilang/TZRLSLanguageCollection.h"

#include "env/SystemCodePages.h"
#include "uilang/AbbreviatedLanguages.h"
#include "uilang/AbbreviationToLangId.h"
#include "uilang/LanguageDisplayName.h"
#include "uilang/LocaleText.h"

namespace localizer {

bool TZRLSLanguageCollectionItem::Synchronising() const {
    // An item without a collection checks only its own flag.
    return synchronise_ && !(collection_ != nullptr && collection_->Loading());
}

void TZRLSLanguageCollectionItem::SetLanguageID(uint16_t value) {
    // An unchanged value returns here, so the abbreviation is not looked up again.
    if (value == languageId_) return;
    languageId_ = value;
    // The field is assigned directly, not through SetLanguageAbbr, so the change does not bounce
    // back to the identifier.
    if (Synchronising()) languageAbbr_ = LocaleText(value, LocaleInfo::AbbrevLangName, LocaleTextCopy::ZRLSw);
}

void TZRLSLanguageCollectionItem::SetLanguageAbbr(const std::string& value) {
    if (value == languageAbbr_) return;
    languageAbbr_ = value;
    // The direct assignment, rather than SetLanguageID, keeps the lookup from running in the
    // reverse direction.
    if (Synchronising()) languageId_ = static_cast<uint16_t>(AbbreviationToLangId(value));
}

std::string TZRLSLanguageCollectionItem::DisplayName() const {
    return LanguageItemDisplayName(languageId_, languageAbbr_);
}

TZRLSLanguageCollectionItem& TZRLSLanguageCollection::Add() {
    return Append(std::make_unique<TZRLSLanguageCollectionItem>(this));
}

void TZRLSLanguageCollection::Fill() {
    ForEachAbbreviatedLanguage(SystemAnsiCodePage(), LocaleTextCopy::ZRLSw, [this](LangID id, std::string abbreviation) {
        // With synchronisation off, the two setters below store the enumerated pair as given, with
        // no lookup either way.
        TZRLSLanguageCollectionItem& item = Append(std::make_unique<TZRLSLanguageCollectionItem>(this, false));
        item.SetLanguageID(static_cast<uint16_t>(id));
        item.SetLanguageAbbr(abbreviation);
    });
}

TZRLSLanguageCollection& ZRLSwLanguageCollection() {
    static TZRLSLanguageCollection collection;
    // The initializer runs Fill once, on the first call, under C++ thread-safe static
    // initialisation. Clearing the collection later does not refill it.
    static const bool filled = (collection.Fill(), true);
    (void)filled;
    return collection;
}

}  // namespace localizer
