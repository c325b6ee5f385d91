#pragma once
// The translation memory: source strings (StrIdx) and their translations per language
// (TrnsHist), both held in the translation-memory literal form. Resource strings shared by
// name are entries whose source is ".ResourceString." followed by the name.
#include <cstdint>
#include <exception>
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
    // (at the latest when the batch ends), outside one at once.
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
    // The fuzzy matches of a text (FindFuzzyMatches).
    std::vector<TFuzzyMatch> FuzzyMatches(const std::string& text, LangID langId, size_t count = kDefaultFuzzyCount,
                                          int minimum = kDefaultFuzzyMinimum);
    // Adds the translations of an ITE XML translation table.
    void ImportITEXMLFile(const std::string& fileName);

    // Before a user-interface language reload; the next operation opens the tables again.
    void BeforeLanguageReload();

    // Between them, the additions form one unit of work (a language save sends thousands);
    // batches nest. Ending sends the queued pairs and commits.
    void BeginBatch();
    void EndBatch();

private:
    void OpenTables();
    void JoinBatch();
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

    std::unique_ptr<TStoreWork> batch_;
    std::vector<TTranslationPair> queued_;
    int batchDepth_ = 0;
};

// A batch of the memory for the lifetime of the object; nothing without a memory. The
// additions made before an error stay, as they would without a batch. When the batch ends
// without an error, a failed commit (a lost server connection) reaches the caller.
class TMemoryBatch {
public:
    explicit TMemoryBatch(TdatTranslationHistory* memory)
        : memory_(memory), exceptions_(std::uncaught_exceptions()) {
        if (memory_) memory_->BeginBatch();
    }
    ~TMemoryBatch() noexcept(false) {
        if (!memory_) return;
        if (std::uncaught_exceptions() == exceptions_) {
            memory_->EndBatch();
            return;
        }
        try {
            memory_->EndBatch();
        } catch (...) {
        }
    }
    TMemoryBatch(const TMemoryBatch&) = delete;
    TMemoryBatch& operator=(const TMemoryBatch&) = delete;

private:
    TdatTranslationHistory* memory_;
    int exceptions_;
};

}  // namespace localizer
