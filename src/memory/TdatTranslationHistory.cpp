/*
 * Keeps the translation memory on the shared connection: the source and translation tables are
 * read through TZRTable, while additions go straight to the store connection as TMemoryPair rows.
 * Texts are stored and looked up in EncodeDbLiteral form and decoded on the way out. Pairs whose
 * encoded text reaches 255 characters are left out. Batches nest in batches_, and each one gets a
 * TStoreWork from JoinBatch at its first change. queued_ gathers QueueTranslation pairs until 1024
 * build up, the outermost batch commits, or, outside any batch, at once. The resource-string
 * readers turn std::exception errors into empty results.
 */
#include "memory/TdatTranslationHistory.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>

#include "env/Application.h"
#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/UniqueId.h"
#include "env/WideText.h"
#include "memory/DatabaseTables.h"
#include "memory/ITEXMLFile.h"
#include "memory/TdatCommon.h"

namespace localizer {
namespace {

// Exclusive limit: an encoded length of 254 fits and 255 does not.
constexpr size_t kMaxEncodedLength = 255;
// RefreshTables skips while less than this has passed: after 5000 ms it skips, after 10001 ms it
// refreshes.
constexpr int64_t kRefreshInterval = 10001;  // milliseconds

int64_t TickCount() {
    // A steady clock, so changes to the wall clock do not move the interval.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Appends text unless the list holds it already, compared ignoring case as the user's locale does.
void AddUnique(std::vector<std::string>& list, const std::string& text, unsigned codePage) {
    // The first entry needs no comparison and no conversion.
    if (list.empty()) {
        list.push_back(text);
        return;
    }
    // Both texts are widened with the same code page before the case-insensitive comparison.
    const std::u16string wide = AnsiToWide(codePage, text);
    for (const std::string& entry : list)
        if (CompareWideText(AnsiToWide(codePage, entry), wide) == 0) return;
    list.push_back(text);
}

}  // namespace

// The same limit StoredPair applies to each text of a pair.
bool FitsTranslationMemory(const std::string& text) { return EncodeDbLiteral(text).size() < kMaxEncodedLength; }

TdatTranslationHistory::TdatTranslationHistory(TdatCommon& common)
    : database_(common.Database()),
      tblStrIdx_(database_, StrIdxTable()),
      tblTrnsHist_(database_, TrnsHistTable()),
      tblTranslations_(database_, TrnsHistTable()),
      tblLangList_(database_, LangListTable()) {
    tblTrnsHist_.SetIndexName("ByID");
    tblTranslations_.SetIndexName("ByID");
}

void TdatTranslationHistory::OpenTables() {
    tblStrIdx_.Open();
    tblTrnsHist_.Open();
    tblTranslations_.Open();
}

void TdatTranslationHistory::BeforeLanguageReload() {
    tblLangList_.Close();
    tblTranslations_.Close();
    tblTrnsHist_.Close();
    tblStrIdx_.Close();
}

// Records how many pairs were queued before this batch, so a rollback drops only later ones; the
// unit of work starts later, in JoinBatch.
void TdatTranslationHistory::BeginBatch() { batches_.push_back({queued_.size(), nullptr}); }

// A batch's unit of work starts with its first change, so a save that changes nothing waits for
// no other writer. Pairs queued before an inner batch began belong to the outer ones: they go to
// the store before the inner unit of work starts.
void TdatTranslationHistory::JoinBatch() {
    // Example: the outer batch began with an empty queue, three pairs were queued, then an inner
    // batch began with QueuedBefore 3. At the first change, level 0 gets its work. Level 1 sends
    // those three pairs into it, SendQueued sets both counts to 0, and then level 1 gets its own
    // work.
    for (size_t level = 0; level < batches_.size(); ++level) {
        if (batches_[level].Work) continue;
        if (level > 0 && batches_[level].QueuedBefore > 0) SendQueued(batches_[level].QueuedBefore);
        batches_[level].Work = std::make_unique<TStoreWork>(database_.Store());
    }
}

void TdatTranslationHistory::CommitBatch() {
    // Without an open batch, committing does nothing.
    if (batches_.empty()) return;
    try {
        // The queued pairs belong to the outermost batch's unit of work.
        if (batches_.size() == 1 && !queued_.empty()) SendQueuedTranslations();
        // A batch that changed nothing has no work, so nothing is committed.
        if (batches_.back().Work) batches_.back().Work->Commit();
    } catch (...) {
        // Drops this batch's queued pairs and its unit of work before the error goes on to the
        // caller.
        RollbackBatch();
        throw;
    }
    batches_.pop_back();
}

void TdatTranslationHistory::RollbackBatch() noexcept {
    if (batches_.empty()) return;
    // Example: QueuedBefore 2 with five queued pairs keeps the first two and drops three. The min
    // keeps the erase inside the queue.
    const size_t kept = std::min(queued_.size(), batches_.back().QueuedBefore);
    queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(kept), queued_.end());
    batches_.pop_back();  // the unit of work rolls back
}

void TdatTranslationHistory::RefreshTables(bool force) {
    const int64_t now = TickCount();
    // llabs counts a gap in either direction.
    if (!force && std::llabs(now - lastRefresh_) < kRefreshInterval) return;
    // Only open tables refresh; tblTranslations_ is not refreshed here.
    if (tblStrIdx_.Active()) tblStrIdx_.Refresh();
    if (tblTrnsHist_.Active()) tblTrnsHist_.Refresh();
    lastRefresh_ = now;
}

std::string TdatTranslationHistory::FindStrID(const std::string& source) {
    OpenTables();
    return database_.Store().FindSourceId(EncodeDbLiteral(source));
}

// The look-up and the addition form one unit of work, so a source added by another process
// meanwhile is found instead of added twice.
std::string TdatTranslationHistory::GetStrID(const std::string& source) {
    OpenTables();
    TDatabaseConnection& store = database_.Store();
    TStoreWork work(store);
    // The look-up and the insert run inside this work, which commits only after both.
    const std::string id = AddSource(store, EncodeDbLiteral(source));
    work.Commit();
    return id;
}

std::string TdatTranslationHistory::AddSource(TDatabaseConnection& store, const std::string& encodedSource) {
    std::string id = store.FindSourceId(encodedSource);
    if (id.empty()) {
        id = NewUniqueID();
        // The row is inserted as the encoded source followed by its new identifier.
        store.Insert(StrIdxTable(), {encodedSource, id});
    }
    return id;
}

// Straight on the store's statements: a language save sends thousands of pairs.
bool TdatTranslationHistory::AddTranslation(const std::string& source, const std::string& translation,
                                            LangID langId) {
    // One pair goes through the batched path; front() is the flag for that single pair.
    return AddTranslations({{source, translation, langId}}).front();
}

std::optional<TMemoryPair> TdatTranslationHistory::StoredPair(const TTranslationPair& pair) {
    // Example: for 0x0407 the neutral field is PrimaryLangId, 0x0007; for 0x0007 itself it is the
    // language unchanged, also 0x0007.
    TMemoryPair stored{EncodeDbLiteral(pair.Source), {}, static_cast<int32_t>(pair.Language),
                       // Known for the neutral form of the language is known for the language.
                       static_cast<int32_t>(SubLangId(pair.Language) == 0 ? pair.Language
                                                                          : PrimaryLangId(pair.Language)),
                       EncodeDbLiteral(pair.Translation)};
    // The limit applies to the encoded forms, not to the texts as given.
    if (stored.Source.size() >= kMaxEncodedLength || stored.Translation.size() >= kMaxEncodedLength) return std::nullopt;
    stored.NewId = NewUniqueID();
    return stored;
}

std::vector<bool> TdatTranslationHistory::AddTranslations(const std::vector<TTranslationPair>& pairs) {
    // Pairs left out as too long keep false.
    std::vector<bool> added(pairs.size(), false);
    if (pairs.empty()) return added;
    HintScope hint(Format("Adding to Dictionary: \"%s\"", {pairs.front().Source}));
    std::vector<TMemoryPair> stored;
    std::vector<size_t> storedIndex;
    // storedIndex maps each stored pair back to its input position: if the pair at position 1 of
    // three does not fit, stored holds pairs 0 and 2 and storedIndex is {0, 2}.
    for (size_t i = 0; i < pairs.size(); ++i)
        if (std::optional<TMemoryPair> pair = StoredPair(pairs[i])) {
            stored.push_back(std::move(*pair));
            storedIndex.push_back(i);
        }
    if (stored.empty()) return added;
    OpenTables();
    // Inside a batch the pairs join its unit of work; with no batch open JoinBatch does nothing
    // and the store writes them directly.
    JoinBatch();
    const std::vector<bool> storeAdded = database_.Store().AddMemoryPairs(stored);
    for (size_t i = 0; i < storeAdded.size(); ++i) added[storedIndex[i]] = storeAdded[i];
    return added;
}

// Queued in the store's form: a pair that does not fit is left out at once.
void TdatTranslationHistory::QueueTranslation(const std::string& source, const std::string& translation,
                                              LangID langId) {
    // At most this many pairs wait in the queue while a batch is open.
    constexpr size_t kQueuedPairs = 1024;
    std::optional<TMemoryPair> pair = StoredPair({source, translation, langId});
    if (!pair) return;
    queued_.push_back(std::move(*pair));
    // Outside a batch each pair is sent at once; inside one, the queue is sent into the batch's
    // work once it reaches 1024.
    if (batches_.empty() || queued_.size() >= kQueuedPairs) SendQueuedTranslations();
}

void TdatTranslationHistory::SendQueuedTranslations() {
    // An empty queue starts no unit of work.
    if (queued_.empty()) return;
    OpenTables();
    JoinBatch();
    SendQueued(queued_.size());
}

void TdatTranslationHistory::SendQueued(size_t count) {
    if (count == 0) return;
    HintScope hint(Format("Adding to Dictionary: \"%s\"", {DecodeDbLiteral(queued_.front().Source)}));
    const auto end = queued_.begin() + static_cast<std::ptrdiff_t>(count);
    // The first count pairs are moved out and erased from the queue before the store sees them.
    const std::vector<TMemoryPair> pairs(std::make_move_iterator(queued_.begin()), std::make_move_iterator(end));
    queued_.erase(queued_.begin(), end);
    // Each batch's count shrinks by count and stops at 0: QueuedBefore 5 with count 3 becomes 2.
    for (BatchLevel& batch : batches_) batch.QueuedBefore = batch.QueuedBefore > count ? batch.QueuedBefore - count : 0;
    database_.Store().AddMemoryPairs(pairs);
}

// One statement reads the rows of the primary language; they are passed over twice.
void TdatTranslationHistory::GetTranslations(const std::string& source, LangID langId,
                                             std::vector<std::string>& list) {
    OpenTables();
    list.clear();
    const std::vector<TMemoryTranslation> rows =
        database_.Store().SourceTranslations(EncodeDbLiteral(source), static_cast<int32_t>(PrimaryLangId(langId)));
    // The system code page is looked up only when more than one row could need comparing.
    const unsigned codePage = rows.size() > 1 ? SystemAnsiCodePage() : 0;
    for (const TMemoryTranslation& row : rows)
        if (row.LangId == static_cast<int32_t>(langId)) AddUnique(list, DecodeDbLiteral(row.Translation), codePage);
    for (const TMemoryTranslation& row : rows) AddUnique(list, DecodeDbLiteral(row.Translation), codePage);
}

void TdatTranslationHistory::StoreResStrTranslation(const std::string& name, LangID langId,
                                                    const std::string& translation) {
    // Encoded once so it can be compared with the stored Translation text.
    const std::string encoded = EncodeDbLiteral(translation);
    OpenTables();
    JoinBatch();
    TStoreWork work(database_.Store());
    // The ".ResourceString."-prefixed source is added when it is missing.
    const std::string id = GetStrID(kResourceStringPrefix + name);
    const bool found =
        !id.empty() && tblTrnsHist_.Locate({"SourceStrID", "LangId"}, {id, static_cast<int32_t>(langId)}, true);
    // Nothing is written when the stored text is the same, or when there is no id.
    if (!id.empty() && !(found && tblTrnsHist_.FieldByName("Translation").AsString() == encoded)) {
        if (found) tblTrnsHist_.Edit();
        else tblTrnsHist_.Append();
        try {
            tblTrnsHist_.FieldByName("SourceStrID").SetAsString(id);
            tblTrnsHist_.FieldByName("LangId").SetAsInteger(static_cast<int32_t>(langId));
            tblTrnsHist_.FieldByName("Translation").SetAsString(encoded);
            tblTrnsHist_.Post();
        } catch (...) {
            // The pending row is discarded and the work left uncommitted before the error goes on.
            tblTrnsHist_.Cancel();
            throw;
        }
    }
    work.Commit();
}

std::optional<std::string> TdatTranslationHistory::ResStrTranslation(const std::string& name, LangID langId) {
    OpenTables();
    // The store is asked for the exact language and for its primary language.
    return database_.Store().SourceTranslation(EncodeDbLiteral(kResourceStringPrefix + name),
                                               static_cast<int32_t>(langId),
                                               static_cast<int32_t>(PrimaryLangId(langId)));
}

bool TdatTranslationHistory::HasResStrTranslation(const std::string& name, LangID langId) {
    try {
        OpenTables();
        return database_.Store().HasSourceTranslation(EncodeDbLiteral(kResourceStringPrefix + name),
                                                      static_cast<int32_t>(langId),
                                                      static_cast<int32_t>(PrimaryLangId(langId)));
    } catch (const std::exception&) {
        // Only std::exception errors become false; other exceptions still reach the caller.
        return false;
    }
}

std::string TdatTranslationHistory::GetResStrTranslation(const std::string& name, LangID langId) {
    try {
        return DecodeDbLiteral(ResStrTranslation(name, langId).value_or(std::string()));
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::optional<std::string>> TdatTranslationHistory::ResStrTranslations(const std::vector<std::string>& names,
                                                                                  LangID langId) {
    std::vector<std::string> sources;
    sources.reserve(names.size());
    // Encoding happens outside the try, so its errors are not turned into empty results.
    for (const std::string& name : names) sources.push_back(EncodeDbLiteral(kResourceStringPrefix + name));
    try {
        OpenTables();
        std::vector<std::optional<std::string>> translations = database_.Store().SourceTranslationOfEach(
            sources, static_cast<int32_t>(langId), static_cast<int32_t>(PrimaryLangId(langId)));
        for (std::optional<std::string>& translation : translations)
            if (translation) translation = DecodeDbLiteral(*translation);
        return translations;
    } catch (const std::exception&) {
        // On error the result has one empty entry per name, so it still lines up with names.
        return std::vector<std::optional<std::string>>(names.size());
    }
}

std::vector<TFuzzyMatch> TdatTranslationHistory::FuzzyMatches(const std::string& text, LangID langId, size_t count,
                                                               int minimum) {
    // Goes to the store directly without opening the tables.
    return FindFuzzyMatches(database_.Store(), text, langId, count, minimum);
}

// The pairs go to the store a thousand at a time, each group in a unit of work of its own: the
// groups added before a failure of the store stay, and so do the pairs read before an error in
// the file.
void TdatTranslationHistory::ImportITEXMLFile(const std::string& fileName) {
    constexpr size_t kPairsSentTogether = 1024;
    std::vector<TTranslationPair> pairs;
    bool storeFailed = false;
    // storeFailed stays true if AddTranslations throws. The catch below then does not send the
    // same pairs again, but it does send them when the error came from reading the file.
    const auto send = [&] {
        storeFailed = true;
        AddTranslations(pairs);
        storeFailed = false;
        pairs.clear();
    };
    try {
        ReadITEXMLFile(fileName, [&](const std::string& original, const std::string& translation, LangID language) {
            pairs.push_back({original, translation, language});
            // Each full group is its own AddTranslations call.
            if (pairs.size() >= kPairsSentTogether) send();
        });
    } catch (...) {
        if (!storeFailed) send();
        throw;
    }
    // Whatever remains after reading is sent; an empty remainder returns at once in
    // AddTranslations.
    send();
}

}  // namespace localizer
