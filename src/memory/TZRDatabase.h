#pragma once
// A named connection to the shared database. Its transactions have dirty-read isolation:
// every change reaches the store at once, in a short unit of work of its own, and is seen by
// every other connection; Rollback undoes the changes made since StartTransaction. So a
// transaction may stay open for as long as a dialog does without holding other writers up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "memory/StoreTypes.h"
#include "memory/TDatabaseConnection.h"

namespace localizer {

class TZRTable;

class TZRDatabase {
public:
    // location: where the store is (the database file).
    TZRDatabase(std::string databaseName, std::string location);
    ~TZRDatabase();
    TZRDatabase(const TZRDatabase&) = delete;
    TZRDatabase& operator=(const TZRDatabase&) = delete;

    const std::string& DatabaseName() const { return databaseName_; }
    const std::string& Location() const { return location_; }

    // Raises EDBEngineError "Cannot open database "<file>": <reason>".
    void Open();
    // Closes the tables on this connection first; an open transaction is rolled back.
    void Close();
    bool Connected() const { return store_ != nullptr; }
    // The store with the memory's queries, connecting first when needed.
    TDatabaseConnection& Store();

    // Raises EDatabaseError when one is open already.
    void StartTransaction();
    // Raise EDatabaseError when none is open.
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    // Called by the tables on this connection after each change they wrote.
    void RowInserted(const std::shared_ptr<const TTableDef>& table, int64_t id);
    void RowUpdated(const std::shared_ptr<const TTableDef>& table, int64_t id, std::vector<TFieldValue> oldValues);
    void RowDeleted(const std::shared_ptr<const TTableDef>& table, int64_t id, std::vector<TFieldValue> oldValues);
    void AddTable(TZRTable* table);
    void RemoveTable(TZRTable* table);

private:
    enum class Change { Inserted, Updated, Deleted };
    struct UndoEntry {
        Change change;
        std::shared_ptr<const TTableDef> table;
        int64_t id;
        std::vector<TFieldValue> oldValues;
    };

    void UndoChanges();

    std::string databaseName_;
    std::string location_;
    std::unique_ptr<TDatabaseConnection> store_;
    std::vector<TZRTable*> tables_;
    bool inTransaction_ = false;
    std::vector<UndoEntry> undo_;
};

}  // namespace localizer
