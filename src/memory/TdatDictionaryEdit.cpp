/*
 * Sets up the dictionary editor's tables on a connection of their own: the source strings, the
 * translations of the current source row, and the language list that supplies abbreviations. The
 * constructor installs the validation, new-row, filter, before-post and state-change handlers, and
 * only then calls OpenDictionary, so the first rows read already pass through them.
 * SetLanguageFilter stores filter_ and refreshes tblTrnsHist, whose filter callback asks
 * PassesLanguageFilter about each row.
 */
#include "memory/TdatDictionaryEdit.h"

#include <cstdio>

#include "env/Escapes.h"
#include "env/Format.h"
#include "env/UniqueId.h"
#include "memory/DatabaseTables.h"
#include "memory/EDatabaseError.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"

namespace localizer {

TdatDictionaryEdit::TdatDictionaryEdit(TdatCommon& common, TdatTranslationHistory& history)
    : database_("___EditDictionary", common.Database().Location()),
      history_(history),
      tblStrIdx(database_, StrIdxTable()),
      tblTrnsHist(database_, TrnsHistTable()),
      tblLangList(database_, LangListTable()) {
    tblStrIdx.FieldByName("SourceString").Required = true;
    // Rejects a source text that the translation memory already knows, but only while a row is
    // being inserted (see ValidateSourceString).
    tblStrIdx.FieldByName("SourceString").OnValidate = [this](TField&, const TFieldValue& value) {
        ValidateSourceString(value);
    };
    // A new source row gets a fresh identifier unless one is already set, so its translations have
    // a StrID to link to.
    tblStrIdx.OnNewRecord = [](TZRTable& table) {
        if (table.FieldByName("StrID").AsString().empty()) table.FieldByName("StrID").SetAsString(NewUniqueID());
    };
    tblStrIdx.OnStateChange = [this](TZRTable&) {
        if (OnStrIdxStateChange) OnStrIdxStateChange();
    };

    tblTrnsHist.SetIndexName("ByID");
    // Links tblTrnsHist to the current tblStrIdx row through StrID, so moving through the source
    // strings changes which translations are shown.
    tblTrnsHist.SetMasterLink(&tblStrIdx, {"StrID"});
    tblTrnsHist.FieldByName("LangId").Required = true;
    tblTrnsHist.FieldByName("Translation").Required = true;
    // LangAbbr is a three-character lookup field that shows the LangList Abbr for the row's
    // LangId.
    tblTrnsHist.AddLookupField("LangAbbr", 3, "LangId", tblLangList, "LangId", "Abbr").Required = true;
    tblTrnsHist.SetOnFilterRecord([this](TZRTable& table) {
        return PassesLanguageFilter(static_cast<LangID>(table.FieldByName("LangId").AsInteger()));
    });
    // Without this the OnFilterRecord callback would not be applied.
    tblTrnsHist.SetFiltered(true);
    tblTrnsHist.BeforePost = [this](TZRTable&) { BeforePostTranslation(); };
    tblTrnsHist.OnStateChange = [this](TZRTable&) {
        if (OnTrnsHistStateChange) OnTrnsHistStateChange();
    };
    // Opened last, after every handler above is in place.
    OpenDictionary();
}

void TdatDictionaryEdit::OpenDictionary() {
    if (!database_.Connected()) database_.Open();
    // The language list opens before tblTrnsHist, whose LangAbbr lookup reads it, and the master
    // tblStrIdx opens before its detail tblTrnsHist.
    tblLangList.Open();
    tblStrIdx.Open();
    tblStrIdx.First();
    tblTrnsHist.Open();
    tblTrnsHist.First();
}

void TdatDictionaryEdit::SetLanguageFilter(LangID language) {
    filter_ = language;
    // Refresh runs the filter callback again; a closed table applies the new filter when it is
    // next opened.
    if (tblTrnsHist.Active()) tblTrnsHist.Refresh();
}

bool TdatDictionaryEdit::PassesLanguageFilter(LangID language) const {
    // Examples: filter 0x0407 has a sublanguage, so only 0x0407 passes. Neutral filter 0x0007 has
    // sublanguage 0, so 0x0407 and 0x0807 both pass through their primary id 0x07.
    if (filter_ == 0) return true;
    if (SubLangId(filter_) != 0) return language == filter_;
    return PrimaryLangId(language) == PrimaryLangId(filter_);
}

// A new source string must not be known yet, compared as the translation memory does.
void TdatDictionaryEdit::ValidateSourceString(const TFieldValue& value) {
    // Editing an existing row keeps its text without this check.
    if (tblStrIdx.State() != TDataSetState::dsInsert) return;
    const auto* stored = std::get_if<std::string>(&value);
    // Values that are not text, or are empty, are left to the Required check.
    if (!stored || stored->empty()) return;
    // The value is in literal form; FindStrID encodes it again, so the comparison matches the
    // memory's own.
    const std::string source = DecodeDbLiteral(*stored);
    if (!history_.FindStrID(source).empty())
        throw EDatabaseError(Format("Duplicate source string \"%s\"", {source}));
}

void TdatDictionaryEdit::BeforePostTranslation() {
    // Each posted translation is tied to the current source row.
    tblTrnsHist.FieldByName("SourceStrID").SetAsString(tblStrIdx.FieldByName("StrID").AsString());
    TField& language = tblTrnsHist.FieldByName("LangId");
    // A missing or zero LangId takes the filter's language; with no filter it stays null for the
    // Required check on LangId.
    if (language.IsNull() || language.AsInteger() == 0) {
        if (filter_ != 0)
            language.SetAsInteger(static_cast<int32_t>(filter_));
        else
            language.Clear();
    }
}

std::string DictionaryLanguageText(const std::string& language, const std::string& country, LangID id,
                                   const std::string& abbreviation) {
    char hex[8];
    // The id is masked to 16 bits and printed as four upper-case hex digits (0x0407 gives "0407");
    // the buffer holds these and the terminator.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(id) & 0xFFFF);
    // An empty country adds no text at all, so the language is followed directly by the separator.
    return language + (country.empty() ? "" : " " + country) + "  -  [$" + hex + "] ." + abbreviation;
}

}  // namespace localizer
