#pragma once
// The translation memory: source strings (StrIdx) and their translations per language
// (TrnsHist), both held in the translation-memory literal form. Resource strings shared by
// name are entries whose source is ".ResourceString." followed by the name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/LangId.h"
#include "memory/FuzzyMatches.h"
#include "memory/TDatabaseConnection.h"
#include "memory/TZRTable.h"

namespace localizer {

class TdatCommon;

// The source of a memory entry that holds a resource string's translation: this prefix and the name.
inline constexpr const char* kResourceStringPrefix = ".ResourceString.";
// Whether the memory can store the text: its literal form (EncodeDbLiteral) is shorter than 255
// characters.
bool FitsTranslationMemory(const std::string& text);

// A pair for the memory, texts as the program holds them.
struct TTranslationPair {
    std::string Source;
    std::string Translation;
    LangID Language = 0;
};

class TdatTranslationHistory {
public:
    explicit TdatTranslationHistory(TdatCommon& common);
    TdatTranslationHistory(const TdatTranslationHistory&) = delete;
    TdatTranslationHistory& operator=(const TdatTranslationHistory&) = delete;

    // The identifier of a source text (compared ignoring the case of ASCII letters), or empty.
    std::string FindStrID(const std::string& source);
    // The same, adding the source text when it is missing.
    std::string GetStrID(const std::string& source);
    // Stores the pair unless either text is too long (FitsTranslationMemory) or the
    // translation is known for the language or its neutral form already; returns whether it was
    // stored. Another process adding the same pair at the same time is no error.
    bool AddTranslation(const std::string& source, const std::string& translation, LangID langId);
    // Stores the pairs in order as AddTranslation does, sent to the store together; whether
    // each was stored.
    std::vector<bool> AddTranslations(const std::vector<TTranslationPair>& pairs);
    // Stores the pair as AddTranslation does: in a batch together with the batch's next pairs
    // (at the latest when the batch commits), outside one at once.
    void QueueTranslation(const std::string& source, const std::string& translation, LangID langId);
    // The known translations: the exact language's first, then the other variants of the same
    // primary language, each text once (ignoring case).
    void GetTranslations(const std::string& source, LangID langId, std::vector<std::string>& list);
    // Re-reads the tables at most every ten seconds unless forced.
    void RefreshTables(bool force);
    // The one translation per language of a resource string name, replaced when it differs.
    void StoreResStrTranslation(const std::string& name, LangID langId, const std::string& translation);
    // For the language, else its neutral form; false and empty on any error.
    bool HasResStrTranslation(const std::string& name, LangID langId);
    std::string GetResStrTranslation(const std::string& name, LangID langId);
    // GetResStrTranslation of each name, nothing where HasResStrTranslation is false; asked in a
    // few statements, not one per name.
    std::vector<std::optional<std::string>> ResStrTranslations(const std::vector<std::string>& names, LangID langId);
    // The fuzzy matches of a text (FindFuzzyMatches).
    std::vector<TFuzzyMatch> FuzzyMatches(const std::string& text, LangID langId, size_t count = kDefaultFuzzyCount,
                                          int minimum = kDefaultFuzzyMinimum);
    // Adds the translations of an ITE XML translation table, as AddTranslations does, in
    // groups: what was read before an error in the file, and the groups stored before a failure
    // of the store, stay added.
    void ImportITEXMLFile(const std::string& fileName);

    // Before a user-interface language reload; the next operation opens the tables again.
    void BeforeLanguageReload();

    // Between BeginBatch and CommitBatch the additions form one unit of work (a language save
    // sends thousands). Batches nest: committing the outermost sends the queued pairs and commits
    // (a failure raises the store's error and discards the batch); committing an inner one hands
    // its additions to the outer. Rolling back discards what was added since the batch began.
    void BeginBatch();
    void CommitBatch();
    void RollbackBatch() noexcept;

private:
    // A batch: the pairs queued before it began, and its unit of work from its first change.
    struct BatchLevel {
        size_t QueuedBefore = 0;
        std::unique_ptr<TStoreWork> Work;
    };

    void OpenTables();
    void JoinBatch();
    // The pair in the store's form with a new identifier for its source; nothing when a text
    // does not fit.
    static std::optional<TMemoryPair> StoredPair(const TTranslationPair& pair);
    // Sends the first count queued pairs into the unit of work open now.
    void SendQueued(size_t count);
    // The source's identifier, the source added first when it is missing.
    static std::string AddSource(TDatabaseConnection& store, const std::string& encodedSource);
    std::optional<std::string> ResStrTranslation(const std::string& name, LangID langId);

    TZRDatabase& database_;
    TZRTable tblStrIdx_;
    TZRTable tblTrnsHist_;
    TZRTable tblTranslations_;  // TrnsHist limited to the translations of one source
    TZRTable tblLangList_;
    int64_t lastRefresh_ = 0;
    void SendQueuedTranslations();

    std::vector<BatchLevel> batches_;  // the outermost first
    std::vector<TMemoryPair> queued_;
};

// A batch of the memory for the lifetime of the object; nothing without a memory. Commit sends
// and commits its additions; a failed commit (a lost server connection) raises the store's error
// and adds nothing. A batch that ends without Commit (an error on the way) adds nothing.
class TMemoryBatch {
public:
    explicit TMemoryBatch(TdatTranslationHistory* memory) : memory_(memory) {
        if (memory_) memory_->BeginBatch();
    }
    ~TMemoryBatch() {
        if (memory_) memory_->RollbackBatch();
    }
    TMemoryBatch(const TMemoryBatch&) = delete;
    TMemoryBatch& operator=(const TMemoryBatch&) = delete;

    void Commit() {
        TdatTranslationHistory* memory = memory_;
        memory_ = nullptr;
        if (memory) memory->CommitBatch();
    }

private:
    TdatTranslationHistory* memory_;
};

}  // namespace localizer
