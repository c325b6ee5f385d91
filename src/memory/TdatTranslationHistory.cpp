#include "memory/TdatTranslationHistory.h"

#include <chrono>
#include <cstdlib>
#include <exception>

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

constexpr size_t kMaxEncodedLength = 255;
constexpr int64_t kRefreshInterval = 10001;  // milliseconds

int64_t TickCount() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Appends text unless the list holds it already, compared ignoring case as the user's locale does.
void AddUnique(std::vector<std::string>& list, const std::string& text, unsigned codePage) {
    if (list.empty()) {
        list.push_back(text);
        return;
    }
    const std::u16string wide = AnsiToWide(codePage, text);
    for (const std::string& entry : list)
        if (CompareWideText(AnsiToWide(codePage, entry), wide) == 0) return;
    list.push_back(text);
}

}  // namespace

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

void TdatTranslationHistory::BeginBatch() { ++batchDepth_; }

// The unit of work starts with the first change, so a save that changes nothing waits for no
// other writer.
void TdatTranslationHistory::JoinBatch() {
    if (batchDepth_ > 0 && !batch_) batch_ = std::make_unique<TStoreWork>(database_.Store());
}

void TdatTranslationHistory::EndBatch() {
    if (batchDepth_ == 0) return;
    // The queued pairs belong to the outermost batch's unit of work.
    std::exception_ptr sendFailure;
    if (batchDepth_ == 1 && !queued_.empty()) try {
            SendQueuedTranslations();
        } catch (...) {
            sendFailure = std::current_exception();
        }
    if (--batchDepth_ > 0) return;
    const std::unique_ptr<TStoreWork> batch = std::move(batch_);
    if (!sendFailure) {
        if (batch) batch->Commit();
        return;
    }
    // What was sent before the failure stays, as it would without a batch.
    try {
        if (batch) batch->Commit();
    } catch (...) {
    }
    std::rethrow_exception(sendFailure);
}

void TdatTranslationHistory::RefreshTables(bool force) {
    const int64_t now = TickCount();
    if (!force && std::llabs(now - lastRefresh_) < kRefreshInterval) return;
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
    const std::string id = AddSource(store, EncodeDbLiteral(source));
    work.Commit();
    return id;
}

std::string TdatTranslationHistory::AddSource(TDatabaseConnection& store, const std::string& encodedSource) {
    std::string id = store.FindSourceId(encodedSource);
    if (id.empty()) {
        id = NewUniqueID();
        store.Insert(StrIdxTable(), {encodedSource, id});
    }
    return id;
}

// Straight on the store's statements: a language save sends thousands of pairs.
bool TdatTranslationHistory::AddTranslation(const std::string& source, const std::string& translation,
                                            LangID langId) {
    return AddTranslations({{source, translation, langId}}).front();
}

std::vector<bool> TdatTranslationHistory::AddTranslations(const std::vector<TTranslationPair>& pairs) {
    std::vector<bool> added(pairs.size(), false);
    if (pairs.empty()) return added;
    HintScope hint(Format("Adding to Dictionary: \"%s\"", {pairs.front().Source}));
    std::vector<TMemoryPair> stored;
    std::vector<size_t> storedIndex;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const TTranslationPair& pair = pairs[i];
        TMemoryPair memoryPair{EncodeDbLiteral(pair.Source), {}, static_cast<int32_t>(pair.Language),
                               // Known for the neutral form of the language is known for the language.
                               static_cast<int32_t>(SubLangId(pair.Language) == 0 ? pair.Language
                                                                                  : PrimaryLangId(pair.Language)),
                               EncodeDbLiteral(pair.Translation)};
        if (memoryPair.Source.size() >= kMaxEncodedLength || memoryPair.Translation.size() >= kMaxEncodedLength)
            continue;
        memoryPair.NewId = NewUniqueID();
        stored.push_back(std::move(memoryPair));
        storedIndex.push_back(i);
    }
    if (stored.empty()) return added;
    OpenTables();
    JoinBatch();
    const std::vector<bool> storeAdded = database_.Store().AddMemoryPairs(stored);
    for (size_t i = 0; i < storeAdded.size(); ++i) added[storedIndex[i]] = storeAdded[i];
    return added;
}

void TdatTranslationHistory::QueueTranslation(const std::string& source, const std::string& translation,
                                              LangID langId) {
    constexpr size_t kQueuedPairs = 1024;
    queued_.push_back({source, translation, langId});
    if (batchDepth_ == 0 || queued_.size() >= kQueuedPairs) SendQueuedTranslations();
}

void TdatTranslationHistory::SendQueuedTranslations() {
    const std::vector<TTranslationPair> pairs = std::move(queued_);
    queued_.clear();
    AddTranslations(pairs);
}

// One statement reads the rows of the primary language; they are passed over twice.
void TdatTranslationHistory::GetTranslations(const std::string& source, LangID langId,
                                             std::vector<std::string>& list) {
    OpenTables();
    list.clear();
    const std::vector<TMemoryTranslation> rows =
        database_.Store().SourceTranslations(EncodeDbLiteral(source), static_cast<int32_t>(PrimaryLangId(langId)));
    const unsigned codePage = rows.size() > 1 ? SystemAnsiCodePage() : 0;
    for (const TMemoryTranslation& row : rows)
        if (row.LangId == static_cast<int32_t>(langId)) AddUnique(list, DecodeDbLiteral(row.Translation), codePage);
    for (const TMemoryTranslation& row : rows) AddUnique(list, DecodeDbLiteral(row.Translation), codePage);
}

void TdatTranslationHistory::StoreResStrTranslation(const std::string& name, LangID langId,
                                                    const std::string& translation) {
    const std::string encoded = EncodeDbLiteral(translation);
    OpenTables();
    JoinBatch();
    TStoreWork work(database_.Store());
    const std::string id = GetStrID(kResourceStringPrefix + name);
    const bool found =
        !id.empty() && tblTrnsHist_.Locate({"SourceStrID", "LangId"}, {id, static_cast<int32_t>(langId)}, true);
    if (!id.empty() && !(found && tblTrnsHist_.FieldByName("Translation").AsString() == encoded)) {
        if (found) tblTrnsHist_.Edit();
        else tblTrnsHist_.Append();
        try {
            tblTrnsHist_.FieldByName("SourceStrID").SetAsString(id);
            tblTrnsHist_.FieldByName("LangId").SetAsInteger(static_cast<int32_t>(langId));
            tblTrnsHist_.FieldByName("Translation").SetAsString(encoded);
            tblTrnsHist_.Post();
        } catch (...) {
            tblTrnsHist_.Cancel();
            throw;
        }
    }
    work.Commit();
}

std::optional<std::string> TdatTranslationHistory::ResStrTranslation(const std::string& name, LangID langId) {
    OpenTables();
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

std::vector<TFuzzyMatch> TdatTranslationHistory::FuzzyMatches(const std::string& text, LangID langId, size_t count,
                                                               int minimum) {
    return FindFuzzyMatches(database_.Store(), text, langId, count, minimum);
}

// Each pair is added in a unit of work of its own: those added before an error stay.
void TdatTranslationHistory::ImportITEXMLFile(const std::string& fileName) {
    ReadITEXMLFile(fileName, [this](const std::string& original, const std::string& translation, LangID language) {
        AddTranslation(original, translation, language);
    });
}

}  // namespace localizer
