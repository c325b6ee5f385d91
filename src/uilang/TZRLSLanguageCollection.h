#pragma once
// The second language collection (with abbreviation lookup) and its global instance.
#include <cstdint>
#include <string>

#include "uilang/TItemCollection.h"

namespace localizer {

class TZRLSLanguageCollection;

class TZRLSLanguageCollectionItem {
public:
    explicit TZRLSLanguageCollectionItem(TZRLSLanguageCollection* collection = nullptr, bool synchronise = true)
        : collection_(collection), synchronise_(synchronise) {}

    uint16_t LanguageID() const { return languageId_; }
    const std::string& LanguageAbbr() const { return languageAbbr_; }
    // A new identifier also sets LanguageAbbr, a new abbreviation also sets LanguageID
    // (AbbreviationToLangId), when Synchronise is on and the collection is not loading.
    void SetLanguageID(uint16_t value);
    void SetLanguageAbbr(const std::string& value);
    bool Synchronise() const { return synchronise_; }
    TZRLSLanguageCollection* Collection() const { return collection_; }
    // "$0407/DEU - " followed by the language and country name.
    std::string DisplayName() const;

private:
    bool Synchronising() const;

    TZRLSLanguageCollection* collection_;
    bool synchronise_;
    uint16_t languageId_ = 0;
    std::string languageAbbr_;
};

class TZRLSLanguageCollection : public TItemCollection<TZRLSLanguageCollectionItem> {
public:
    // A new item with Synchronise on.
    TZRLSLanguageCollectionItem& Add();

    // Appends an item with Synchronise off for every language of the locale database.
    void Fill();

    // Stands in for "the owning component is being loaded from a form".
    bool Loading() const { return loading_; }
    void SetLoading(bool value) { loading_ = value; }

private:
    bool loading_ = false;
};

// The global collection of ZRLSw, filled at its first use.
TZRLSLanguageCollection& ZRLSwLanguageCollection();

}  // namespace localizer
