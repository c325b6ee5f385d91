#pragma once
// The language collection of the language switcher and its global, lazily filled instance.
#include <string>

#include "env/LangId.h"
#include "uilang/TItemCollection.h"

namespace localizer {

class TZRLCLanguageCollection;

class TZRLCLanguageCollectionItem {
public:
    explicit TZRLCLanguageCollectionItem(TZRLCLanguageCollection* collection = nullptr) : collection_(collection) {}

    LangID GetLangID() const { return langId_; }
    // Also sets Abbreviation to the abbreviated language name of the new identifier.
    void SetLangID(LangID value);
    const std::string& Abbreviation() const { return abbreviation_; }
    TZRLCLanguageCollection* Collection() const { return collection_; }
    // "$0407/DEU - " followed by the language and country name.
    std::string DisplayName() const;

private:
    friend class TZRLCLanguageCollection;

    TZRLCLanguageCollection* collection_;
    LangID langId_ = 0;
    std::string abbreviation_;
};

class TZRLCLanguageCollection : public TItemCollection<TZRLCLanguageCollectionItem> {
public:
    TZRLCLanguageCollectionItem& Add();

    // Appends an item for every language of the locale database, in collection order.
    void Fill();
    // True while Fill runs.
    bool Filling() const { return filling_; }

private:
    bool filling_ = false;
};

// The global collection, filled at its first use (and whenever it is found empty).
TZRLCLanguageCollection& LanguageCollection();

}  // namespace localizer
