#pragma once
// A table of the shared database as the data modules use it: a cursor over the rows in the
// order of the current index, with a key range, a master-detail link, a per-row filter, locate
// and lookup, and a record buffer that is appended, edited, posted, cancelled or deleted.
// The rows are read from the store when the cursor moves, a page at a time, so each move sees
// what other processes wrote up to then; Refresh drops the page read ahead.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "memory/StoreTypes.h"
#include "memory/TField.h"
#include "memory/TStoreConnection.h"

namespace localizer {

class TZRDatabase;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TZRTable {
public:
    TZRTable(TZRDatabase& database, TTableDef definition);
    ~TZRTable();
    TZRTable(const TZRTable&) = delete;
    TZRTable& operator=(const TZRTable&) = delete;

    TZRDatabase& Database() const { return database_; }
    const TTableDef& Definition() const { return *definition_; }
    const std::string& TableName() const { return definition_->Name; }

    // Empty for the primary index. Raises EDatabaseError "Index '%s' not found".
    void SetIndexName(const std::string& name);
    const std::string& IndexName() const { return indexName_; }
    bool ReadOnly = false;

    // Connects the database when needed. Raises EDBEngineError for a missing table.
    void Open();
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    TDataSetState State() const { return state_; }

    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return !current_ && state_ != TDataSetState::dsInsert; }
    int64_t RecordCount();
    // Reads the current row again and forgets the rows read ahead.
    void Refresh();

    // For grids that show a window of the rows: the rows from a position on (order, range, master
    // link and filter applied), the position of a row, and moving the cursor to such a row.
    std::vector<TStoreRow> RowsAt(int64_t position, size_t count);
    int64_t PositionOf(const TStoreRow& row);
    void GotoRow(const TStoreRow& row);
    // The record buffer as a row: the current row's identifier (0 while inserting) and values.
    TStoreRow CurrentRecord() const;

    // Moves to the first row, in index order, whose fields equal the values; false leaves the
    // cursor where it is.
    bool Locate(const std::vector<std::string>& fields, const std::vector<TFieldValue>& values,
                bool caseInsensitive);
    // The result field of the first row whose key fields equal the values (exactly), without
    // moving the cursor; null when there is none.
    TFieldValue Lookup(const std::vector<std::string>& keyFields, const std::vector<TFieldValue>& keyValues,
                       const std::string& resultField);

    // Limits the rows to those whose leading index fields equal the values.
    void SetRange(std::vector<TFieldValue> keyValues);
    void CancelRange();
    // Limits the rows to those whose leading index fields equal the master's fields of its
    // current record; follows the master as it moves. nullptr ends the link.
    void SetMasterLink(TZRTable* master, std::vector<std::string> masterFields);
    // Rows for which OnFilterRecord answers false are passed over while Filtered is set.
    void SetFiltered(bool filtered);
    bool Filtered() const { return filtered_; }
    void SetOnFilterRecord(std::function<bool(TZRTable& dataSet)> filter);

    // A blank record with the master link fields set, then OnNewRecord.
    void Append();
    void Insert() { Append(); }
    // Reads the row again first; an empty table appends instead.
    void Edit();
    // Raises EDatabaseError "Field '%s' must have a value" and the store's errors
    // (EKeyViolation); the record then stays in edit or insert mode.
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified record, cancels an unmodified one.
    void CheckBrowseMode();
    bool Modified() const { return modified_; }

    // Raise EDatabaseError "Field '%s' not found".
    TField& FieldByName(const std::string& name);
    TField* FindField(const std::string& name);
    size_t FieldCount() const { return fields_.size(); }
    TField& Fields(size_t index) { return *fields_[index]; }
    TField& AddLookupField(const std::string& name, int size, const std::string& keyField, TZRTable& lookupDataSet,
                           const std::string& lookupKeyField, const std::string& lookupResultField);

    std::function<void(TZRTable& dataSet)> OnNewRecord;
    std::function<void(TZRTable& dataSet)> BeforePost;
    std::function<void(TZRTable& dataSet)> AfterScroll;
    std::function<void(TZRTable& dataSet)> OnStateChange;

private:
    friend class TField;
    friend class TZRDatabase;

    TStoreConnection& Store();
    const TFieldValue& RecordValue(size_t index) const;
    void SetRecordValue(size_t index, TFieldValue value);
    void CheckActive() const;
    void CheckCanModify() const;
    void SetState(TDataSetState state);
    void SetCurrent(std::optional<TStoreRow> row);
    void Reposition();
    void MasterChanged();
    void NotifyDetails();
    // The link conditions (range and master); nullopt when the master allows no rows at all.
    std::optional<std::vector<TStoreCondition>> LinkConditions() const;
    std::vector<TStoreCondition> FieldConditions(const std::vector<std::string>& fields,
                                                 const std::vector<TFieldValue>& values, bool caseInsensitive) const;
    bool Accept(const TStoreRow& row);
    // The next accepted row after a position (nullptr: from the start); forward moves from the
    // current row use the page read ahead.
    std::optional<TStoreRow> NextRow(const TStoreRow* from, const std::vector<TStoreCondition>* extra = nullptr);
    std::optional<TStoreRow> PriorRow(const TStoreRow* from);
    void DropReadAhead();
    TStoreQuery Query(const std::vector<TStoreCondition>& conditions, const TStoreRow* after, bool backward,
                      size_t limit) const;
    std::vector<TStoreRow> Read(const std::vector<TStoreCondition>& conditions, const TStoreRow* after,
                                bool backward, size_t limit);
    std::vector<TFieldValue> BlankRecord() const;

    TZRDatabase& database_;
    std::shared_ptr<const TTableDef> definition_;
    std::vector<std::unique_ptr<TField>> fields_;
    std::string indexName_;
    std::vector<size_t> orderFields_;
    bool orderCaseInsensitive_ = false;

    TDataSetState state_ = TDataSetState::dsInactive;
    std::optional<TStoreRow> current_;
    std::vector<TFieldValue> record_;
    const std::vector<TFieldValue>* reading_ = nullptr;  // the row the filter looks at
    std::vector<TFieldValue> oldValues_;
    std::optional<TStoreRow> beforeInsert_;
    std::deque<TStoreRow> ahead_;
    bool aheadComplete_ = false;  // ahead_ holds every row left
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;

    std::vector<TFieldValue> range_;
    TZRTable* master_ = nullptr;
    std::vector<std::string> masterFields_;
    std::vector<TZRTable*> details_;
    bool filtered_ = false;
    std::function<bool(TZRTable&)> onFilterRecord_;
};

}  // namespace localizer
