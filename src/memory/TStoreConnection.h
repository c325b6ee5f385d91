#pragma once
// What a table store offers the tables of the tool: named tables with their indexes, rows read
// in index order from a key position on, rows written by their row identifier, and short
// atomic units of work. One connection belongs to one thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory/StoreTypes.h"

namespace localizer {

struct TStoreRow {
    int64_t Id = 0;  // the store's row identifier; stable while the row exists
    std::vector<TFieldValue> Values;  // in the table's field order
};

// An equality condition on one field; case-insensitive on string fields when asked.
struct TStoreCondition {
    size_t Field = 0;
    TFieldValue Value;
    bool CaseInsensitive = false;
};

// Rows of one table that meet every condition, in the order of an index (its fields, then the
// row identifier), starting after a given row, or before it when reading backwards.
struct TStoreQuery {
    const TTableDef* Table = nullptr;
    std::vector<size_t> OrderFields;
    bool OrderCaseInsensitive = false;
    std::vector<TStoreCondition> Conditions;
    const TStoreRow* After = nullptr;
    bool Backward = false;
    size_t Limit = 1;
    size_t Offset = 0;  // rows passed over first
};

class TStoreConnection {
public:
    virtual ~TStoreConnection() = default;

    // Table names are compared ignoring case.
    virtual bool TableExists(const std::string& table) = 0;
    // Creates the table with its fields and primary key (no secondary indexes).
    virtual void CreateTable(const TTableDef& table) = 0;
    virtual bool HasPrimaryIndex(const std::string& table) = 0;
    // Names of the table's secondary indexes.
    virtual std::vector<std::string> IndexNames(const std::string& table) = 0;
    // An index with an empty name becomes the table's primary index (unique).
    virtual void AddIndex(const TTableDef& table, const TIndexDef& index) = 0;

    virtual std::vector<TStoreRow> Select(const TStoreQuery& query) = 0;
    virtual int64_t Count(const TTableDef& table, const std::vector<TStoreCondition>& conditions) = 0;
    // The number of rows Select would yield without limit and offset.
    virtual int64_t CountRows(const TStoreQuery& query) = 0;
    virtual std::optional<TStoreRow> Fetch(const TTableDef& table, int64_t id) = 0;
    // Raise EKeyViolation when another row has the same primary key.
    virtual int64_t Insert(const TTableDef& table, const std::vector<TFieldValue>& values) = 0;
    virtual void Update(const TTableDef& table, int64_t id, const std::vector<TFieldValue>& values) = 0;
    virtual void Delete(const TTableDef& table, int64_t id) = 0;

    // A unit of work that other connections see whole or not at all, holding the store's write
    // lock from its start; units nest. Keep them short: other writers wait for them.
    virtual void BeginWork() = 0;
    virtual void CommitWork() = 0;
    virtual void RollbackWork() = 0;

};

// A unit of work for the lifetime of the object: rolled back unless committed.
class TStoreWork {
public:
    explicit TStoreWork(TStoreConnection& store) : store_(store) { store_.BeginWork(); }
    ~TStoreWork() {
        if (!done_) try {
                store_.RollbackWork();
            } catch (...) {
            }
    }
    TStoreWork(const TStoreWork&) = delete;
    TStoreWork& operator=(const TStoreWork&) = delete;

    void Commit() {
        store_.CommitWork();
        done_ = true;
    }

private:
    TStoreConnection& store_;
    bool done_ = false;
};

}  // namespace localizer
