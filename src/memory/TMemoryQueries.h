#pragma once
// What the translation memory asks of a store beside its tables: the lookups over StrIdx and
// TrnsHist, one prepared statement each, and the addition of pairs. Texts are in their stored
// form (EncodeDbLiteral); a source matches ignoring the case of ASCII letters and the first match
// in key order is the one used.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace localizer {

// A translation of the memory as TrnsHist holds it.
struct TMemoryTranslation {
    int32_t LangId = 0;
    std::string Translation;  // stored form
    bool operator==(const TMemoryTranslation&) const = default;
};

// A pair to add to the memory, texts in their stored form.
struct TMemoryPair {
    std::string Source;
    std::string NewId;  // the source's identifier when the source is missing
    int32_t LangId = 0;
    int32_t OtherLangId = 0;  // a translation known for this language counts as known too
    std::string Translation;
};

class TMemoryQueries {
public:
    virtual ~TMemoryQueries() = default;

    // The identifier of the source, empty when there is none.
    virtual std::string FindSourceId(const std::string& source) = 0;
    // The source's translations whose primary language (low 10 bits) is the given one, in the
    // order of the index "ByID".
    virtual std::vector<TMemoryTranslation> SourceTranslations(const std::string& source, int32_t primaryLangId) = 0;
    // The source's first translation for the language, else the first for the other language.
    virtual std::optional<std::string> SourceTranslation(const std::string& source, int32_t langId,
                                                         int32_t otherLangId) = 0;
    // Whether the source has a translation for either language.
    virtual bool HasSourceTranslation(const std::string& source, int32_t langId, int32_t otherLangId) = 0;
    // The translations of the source with this identifier (matched ignoring case), in the
    // order of the index "ByID".
    virtual std::vector<TMemoryTranslation> SourceIdTranslations(const std::string& id) = 0;
    // Whether TrnsHist holds exactly this row.
    virtual bool TranslationExists(const std::string& id, int32_t langId, const std::string& translation) = 0;
    // Adds pairs of the memory in order, in one unit of work: each source with its NewId when it
    // is missing, then the translation unless the source has it for the language or for
    // OtherLangId already. Whether each translation was added.
    virtual std::vector<bool> AddMemoryPairs(const std::vector<TMemoryPair>& pairs) = 0;
};

}  // namespace localizer
