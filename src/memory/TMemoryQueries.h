#pragma once
// What the translation memory asks of a store beside its tables: the lookups over StrIdx and
// TrnsHist, one prepared statement each, and the addition of pairs. Texts are in their stored
// form (EncodeDbLiteral); a source matches ignoring the case of ASCII letters and the first match
// in key order is the one used.
#include <cstddef>
#include <cstdint>
#include <functional>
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

// A source the trigram index offers for a fuzzy match, texts in their stored form.
struct TFuzzyCandidate {
    std::string Source;
    std::string Id;
    bool operator==(const TFuzzyCandidate&) const = default;
};

// Whether the trigram index can look a source (stored form) up: as a user reads it, without
// accelerator marks, it has three characters or more and a letter or digit among them (any
// character beyond ASCII counts as one). Other sources find only their equals ignoring case.
bool IsTrigramProbe(const std::string& source);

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
    // SourceTranslation of each source, in order, asked a few hundred sources per statement.
    virtual std::vector<std::optional<std::string>> SourceTranslationOfEach(const std::vector<std::string>& sources,
                                                                            int32_t langId, int32_t otherLangId) = 0;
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

    // The trigram index over the sources as a user reads them (resource string keys left out):
    // created and filled when it is missing, then kept in step with every addition and deletion
    // by the store itself. Raises EDatabaseError with the reason when the store cannot hold it
    // (SQLite without FTS5's trigram tokenizer, a server without pg_trgm or the right to add it).
    virtual void CheckFuzzyIndex() = 0;
    // Whether the store holds the trigram index.
    virtual bool HasFuzzyIndex() = 0;
    // Up to limit sources the index finds most alike the source (stored form), the likeliest
    // first; for a source IsTrigramProbe refuses, those equal to it ignoring the case of ASCII
    // letters. None without the index. The store's measure only picks candidates: callers score them.
    virtual std::vector<TFuzzyCandidate> FuzzyCandidates(const std::string& source, size_t limit) = 0;

    // The whole memory read in one statement, as a stream (the TMX export).
    // Each source of StrIdx that has translations, in primary-key order (SourceString, StrID),
    // with its translations (StrID matched ignoring case) in the order of the index "ByID"; texts
    // in their stored form. The visitor must not use the store.
    using TMemorySourceVisitor =
        std::function<void(const std::string& source, const std::vector<TMemoryTranslation>& translations)>;
    virtual void ForEachTranslatedSource(const TMemorySourceVisitor& visit) = 0;
};

}  // namespace localizer
