#pragma once
// The dictionary editor's data module: the translation memory's source strings and, for the
// current one, its translations limited by a language filter, on a connection of its own
// ("___EditDictionary"). Edits post straight to the shared tables.
#include <functional>
#include <string>

#include "env/LangId.h"
#include "memory/TZRDatabase.h"
#include "memory/TZRTable.h"

namespace localizer {

class TdatCommon;
class TdatTranslationHistory;

class TdatDictionaryEdit {
public:
    TdatDictionaryEdit(TdatCommon& common, TdatTranslationHistory& history);
    TdatDictionaryEdit(const TdatDictionaryEdit&) = delete;
    TdatDictionaryEdit& operator=(const TdatDictionaryEdit&) = delete;

    // Connects when needed and opens the three tables, each on its first row.
    void OpenDictionary();
    // 0: all languages; a neutral language: all its variants; else exactly that language.
    void SetLanguageFilter(LangID language);
    LangID LanguageFilter() const { return filter_; }
    bool PassesLanguageFilter(LangID language) const;

    void BeforeLanguageReload() { database_.Close(); }

    // Called when tblStrIdx or tblTrnsHist changes between browsing, editing and inserting.
    std::function<void()> OnStrIdxStateChange;
    std::function<void()> OnTrnsHistStateChange;

    TZRDatabase& Database() { return database_; }

private:
    void ValidateSourceString(const TFieldValue& value);
    void BeforePostTranslation();

    TZRDatabase database_;
    TdatTranslationHistory& history_;
    LangID filter_ = 0;

public:
    TZRTable tblStrIdx;
    TZRTable tblTrnsHist;  // the translations of the current tblStrIdx row
    TZRTable tblLangList;
};

// The language list's entry for a LangList row: "German Germany  -  [$0407] .DEU", or without
// country "French  -  [$040C] .FRA".
std::string DictionaryLanguageText(const std::string& language, const std::string& country, LangID id,
                                   const std::string& abbreviation);

}  // namespace localizer
