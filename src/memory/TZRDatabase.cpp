/*
 * Keeps one lazily opened store connection, the tables attached to it, and an undo log for user
 * transactions. Tables report each change they have written through RowInserted, RowUpdated and
 * RowDeleted, and the log keeps them only while a transaction is open. Commit just forgets the
 * log. Rollback replays it backwards in one unit of work, then makes every active table drop its
 * pending edit and find its row again.
 */
#include "memory/TZRDatabase.h"

#include <algorithm>
#include <map>

#include "env/AnsiCase.h"
#include "memory/EDatabaseError.h"
#include "memory/TZRTable.h"

namespace localizer {

TZRDatabase::TZRDatabase(std::string databaseName, std::string location)
    : databaseName_(std::move(databaseName)), location_(std::move(location)) {}

TZRDatabase::~TZRDatabase() {
    try {
        // Errors are swallowed so a failing rollback during teardown cannot escape the destructor.
        Close();
    } catch (...) {
    }
}

void TZRDatabase::Open() {
    // Connects once; later calls reuse the connection until Close resets it.
    if (!store_) store_ = OpenStoreConnection(location_);
}

void TZRDatabase::Close() {
    // Tables close before the connection goes, so none is left reading through a destroyed store.
    for (TZRTable* table : tables_) table->Close();
    // An open transaction's changes are undone while the store is still connected.
    if (inTransaction_ && store_) Rollback();
    inTransaction_ = false;
    undo_.clear();
    store_.reset();
}

TDatabaseConnection& TZRDatabase::Store() {
    Open();
    return *store_;
}

void TZRDatabase::StartTransaction() {
    if (inTransaction_) throw EDatabaseError("A user transaction is already in progress.");
    Open();
    // Opening first means a failed connect leaves no transaction marked open.
    inTransaction_ = true;
    undo_.clear();
}

void TZRDatabase::Commit() {
    if (!inTransaction_) throw EDatabaseError("No user transaction is currently in progress.");
    // Every change is already in the store, so committing only stops logging and drops the
    // entries.
    inTransaction_ = false;
    undo_.clear();
}

void TZRDatabase::Rollback() {
    if (!inTransaction_) throw EDatabaseError("No user transaction is currently in progress.");
    // If undoing throws, the flag and the log stay as they were and the transaction remains open.
    UndoChanges();
    inTransaction_ = false;
    undo_.clear();
    // Each active table drops its unposted edit and moves back to where its row stood, since rows
    // under it may have been removed or put back.
    for (TZRTable* table : tables_)
        if (table->Active()) {
            table->Cancel();
            table->Reposition();
        }
}

// Last change first. A row deleted and put back gets a new identifier, which the earlier
// changes of that row then use. A row whose key another process took meanwhile stays theirs.
void TZRDatabase::UndoChanges() {
    TStoreConnection& store = Store();
    TStoreWork work(store);
    // Maps an upper-cased table name and a row's identifier at deletion to the identifier its
    // reinsert got. Example: row 7 updated, then deleted; undo reinserts it as 12, stores {T, 7}
    // -> 12, and the older update of 7 is then applied to 12.
    std::map<std::pair<std::string, int64_t>, int64_t> restored;
    for (auto entry = undo_.rbegin(); entry != undo_.rend(); ++entry) {
        const std::string table = UpperCaseAscii(entry->table->Name);
        int64_t id = entry->id;
        if (auto found = restored.find({table, id}); found != restored.end()) id = found->second;
        // A key violation skips just that step; the remaining entries are still undone.
        try {
            switch (entry->change) {
                case Change::Inserted:
                    store.Delete(*entry->table, id);
                    break;
                case Change::Updated:
                    store.Update(*entry->table, id, entry->oldValues);
                    break;
                case Change::Deleted:
                    restored[{table, entry->id}] = store.Insert(*entry->table, entry->oldValues);
                    break;
            }
        } catch (const EKeyViolation&) {
        }
    }
    // All undo steps become visible to other connections together.
    work.Commit();
}

void TZRDatabase::RowInserted(const std::shared_ptr<const TTableDef>& table, int64_t id) {
    // Outside a transaction nothing is logged, so Rollback cannot reach changes made before
    // StartTransaction.
    if (inTransaction_) undo_.push_back({Change::Inserted, table, id, {}});
}

void TZRDatabase::RowUpdated(const std::shared_ptr<const TTableDef>& table, int64_t id,
                             std::vector<TFieldValue> oldValues) {
    if (inTransaction_) undo_.push_back({Change::Updated, table, id, std::move(oldValues)});
}

void TZRDatabase::RowDeleted(const std::shared_ptr<const TTableDef>& table, int64_t id,
                             std::vector<TFieldValue> oldValues) {
    if (inTransaction_) undo_.push_back({Change::Deleted, table, id, std::move(oldValues)});
}

void TZRDatabase::AddTable(TZRTable* table) { tables_.push_back(table); }

void TZRDatabase::RemoveTable(TZRTable* table) {
    // Erase-remove drops every occurrence of the table, not just the first.
    tables_.erase(std::remove(tables_.begin(), tables_.end(), table), tables_.end());
}

}  // namespace localizer
