/*
 * Copies a translation memory into another database. Source strings are read in pages of kPageSize
 * rows in row order, and MemoryCopy adds each string and its translations to the target, counting
 * what it read and added in its progress. Each page is committed as one unit of work before the
 * next page is read, starting after that page's last row.
 */
#include "memory/CopyMemory.h"

#include <filesystem>
#include <optional>

#include "env/Escapes.h"
#include "env/Format.h"
#include "memory/DatabaseLocation.h"
#include "memory/DatabaseTables.h"
#include "memory/EDatabaseError.h"
#include "memory/TPostgresConnection.h"
#include "memory/TdatCommon.h"

namespace localizer {
namespace {

constexpr size_t kPageSize = 500;

// The source strings after a row, in row order.
std::vector<TStoreRow> SourcePage(TStoreConnection& store, const std::optional<TStoreRow>& after) {
    TStoreQuery query;
    query.Table = &StrIdxTable();
    // Keyset paging: without a previous row the page starts at the beginning, otherwise it starts
    // after that row.
    query.After = after ? &*after : nullptr;
    query.Limit = kPageSize;
    return store.Select(query);
}

bool IsResourceStringKey(const std::string& encodedSource) {
    static const std::string prefix = EncodeDbLiteral(".ResourceString.");
    return encodedSource.compare(0, prefix.size() - 1, prefix, 0, prefix.size() - 1) == 0;
}

class MemoryCopy {
public:
    MemoryCopy(TMemoryQueries& source, TDatabaseConnection& target) : source_(source), target_(target) {}

    void CopySource(const TStoreRow& row) {
        const std::string& text = std::get<std::string>(row.Values[0]);
        const std::string& sourceId = std::get<std::string>(row.Values[1]);
        ++progress.Sources;
        // A source the target already knows keeps the target's identifier, and its translations
        // are attached to that identifier; otherwise the source's identifier is reused.
        std::string id = target_.FindSourceId(text);
        if (id.empty()) {
            id = sourceId;
            target_.Insert(StrIdxTable(), {text, id});
            ++progress.SourcesAdded;
        }
        const bool resourceString = IsResourceStringKey(text);
        for (const TMemoryTranslation& translation : source_.SourceIdTranslations(sourceId)) {
            ++progress.Translations;
            const int32_t langId = translation.LangId;
            const std::string& text = translation.Translation;
            if (target_.TranslationExists(id, langId, text)) continue;
            // A resource string name gets no further translation in a language in which the target
            // already holds one for that identifier.
            if (resourceString && target_.Count(TrnsHistTable(), {{0, id, true}, {1, langId, false}}) > 0) continue;
            target_.Insert(TrnsHistTable(), {id, langId, text});
            ++progress.TranslationsAdded;
        }
    }

    TCopyProgress progress;

private:
    TMemoryQueries& source_;
    TDatabaseConnection& target_;
};

}  // namespace

TCopyProgress CopyMemory(const std::string& from, const std::string& to,
                         const std::function<void(const TCopyProgress&)>& onPage) {
    const std::string sourceLocation = StoreLocationOf(from);
    // A server connection has no file to look for; its tables are checked below.
    if (!IsServerConnection(from) && !std::filesystem::exists(sourceLocation))
        throw EDatabaseError(Format("No translation memory in %s", {from}));
    const std::unique_ptr<TDatabaseConnection> source = OpenStoreConnection(sourceLocation);
    if (!source->TableExists(StrIdxTable().Name) || !source->TableExists(TrnsHistTable().Name))
        throw EDatabaseError(Format("No translation memory in %s", {from}));

    if (!IsServerConnection(to)) {
        std::error_code error;
        std::filesystem::create_directories(to, error);
        if (error) throw EDatabaseError(Format("Unable to create directory %s: %s", {to, error.message()}));
    }
    // Start-up problems reported by TdatCommon become EDatabaseError, which aborts the copy before
    // any row is written.
    TdatCommon target(to, [](const std::string& message) { throw EDatabaseError(message); });
    TDatabaseConnection& store = target.Database().Store();
    MemoryCopy copy(*source, store);
    std::optional<TStoreRow> after;
    for (;;) {
        const std::vector<TStoreRow> page = SourcePage(*source, after);
        if (page.empty()) break;
        TStoreWork work(store);
        for (const TStoreRow& row : page) copy.CopySource(row);
        work.Commit();
        // Set only after the commit, so onPage reports counts that cover committed pages; the
        // counts are running totals, not per page.
        after = page.back();
        if (onPage) onPage(copy.progress);
    }
    return copy.progress;
}

}  // namespace localizer
