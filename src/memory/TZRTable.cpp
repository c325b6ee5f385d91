/*
 * A dataset cursor over one store table: it keeps the current row and an editable copy of its
 * values, reads rows in the chosen index order, and narrows them by a key range, by a master
 * table's current field values and by an optional filter callback. Navigation goes through NextRow
 * and PriorRow, which page through Select and apply the filter. Edits run through Edit or Append,
 * then Post or Cancel, and each written change is reported to the owning database for undo. Detail
 * tables linked by SetMasterLink re-read from their first row whenever this table's current row or
 * linked values change.
 */
#include "memory/TZRTable.h"

#include <strings.h>

#include <algorithm>

#include "env/Format.h"
#include "memory/EDatabaseError.h"
#include "memory/StoreSql.h"
#include "memory/TZRDatabase.h"

namespace localizer {
namespace {

// Batch size for reads that may need many rows: walks, counting and filtered positioning pass over
// the table 32 rows at a time.
constexpr size_t kRowsPerRead = 32;

}  // namespace

TZRTable::TZRTable(TZRDatabase& database, TTableDef definition)
    : database_(database), definition_(std::make_shared<const TTableDef>(std::move(definition))) {
    // Data fields keep their definition position as their index; lookup fields added later get -1.
    for (size_t i = 0; i < definition_->Fields.size(); ++i)
        fields_.push_back(std::make_unique<TField>(*this, definition_->Fields[i], static_cast<int>(i)));
    record_ = BlankRecord();
    SetIndexName("");
    database_.AddTable(this);
}

TZRTable::~TZRTable() {
    // Unlinking from both sides leaves neither the master nor any detail holding a pointer to this
    // table.
    if (master_) {
        auto& list = master_->details_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    for (TZRTable* detail : details_) detail->master_ = nullptr;
    database_.RemoveTable(this);
}

TStoreConnection& TZRTable::Store() { return database_.Store(); }

void TZRTable::SetIndexName(const std::string& name) {
    const std::optional<TIndexDef> index = definition_->FindIndex(name);
    if (!index) throw EDatabaseError(Format("Index '%s' not found", {name}));
    indexName_ = index->Name;
    orderFields_.clear();
    // Positions rather than names are kept because conditions and queries address fields by
    // position.
    for (const std::string& field : index->Fields) orderFields_.push_back(static_cast<size_t>(definition_->FieldIndex(field)));
    orderCaseInsensitive_ = index->CaseInsensitive;
    // An open table goes back to its first row in the new order rather than staying on the old
    // row.
    if (Active()) First();
}

void TZRTable::Open() {
    if (Active()) return;
    if (!Store().TableExists(TableName())) throw EDBEngineError(Format("Table %s does not exist.", {TableName()}));
    SetState(TDataSetState::dsBrowse);
    First();
}

void TZRTable::Close() {
    if (!Active()) return;
    current_.reset();
    DropReadAhead();
    record_ = BlankRecord();
    modified_ = false;
    bof_ = eof_ = true;
    SetState(TDataSetState::dsInactive);
    NotifyDetails();
}

void TZRTable::CheckActive() const {
    if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TZRTable::CheckCanModify() const {
    if (ReadOnly) throw EDatabaseError("Cannot modify a read-only dataset");
}

void TZRTable::SetState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    if (OnStateChange) OnStateChange(*this);
}

std::vector<TFieldValue> TZRTable::BlankRecord() const {
    std::vector<TFieldValue> record;
    for (const TFieldDef& field : definition_->Fields)
        record.push_back(field.DataType == TFieldType::ftString ? TFieldValue(std::string()) : TFieldValue());
    return record;
}

const TFieldValue& TZRTable::RecordValue(size_t index) const {
    static const TFieldValue null;
    // While Accept runs the filter, field reads see the candidate row instead of the current
    // record.
    const std::vector<TFieldValue>& record = reading_ ? *reading_ : record_;
    return index < record.size() ? record[index] : null;
}

void TZRTable::SetRecordValue(size_t index, TFieldValue value) {
    // Setting an equal value leaves modified_ untouched, so CheckBrowseMode can cancel rather than
    // post.
    if (record_[index] == value) return;
    record_[index] = std::move(value);
    modified_ = true;
    // A detail re-reads only when the changed field is one its link uses.
    for (TZRTable* detail : details_)
        for (const std::string& field : detail->masterFields_)
            if (definition_->FieldIndex(field) == static_cast<int>(index)) detail->MasterChanged();
}

std::optional<std::vector<TStoreCondition>> TZRTable::LinkConditions() const {
    std::vector<TStoreCondition> conditions;
    // Range values bind to the leading index fields in order; values beyond the index's field
    // count are ignored.
    for (size_t i = 0; i < range_.size() && i < orderFields_.size(); ++i)
        conditions.push_back({orderFields_[i], range_[i], orderCaseInsensitive_});
    if (master_) {
        // nullopt means no rows at all: a detail of a closed or empty master shows nothing rather
        // than every row.
        if (!master_->Active() || master_->IsEmpty()) return std::nullopt;
        for (size_t i = 0; i < masterFields_.size() && i < orderFields_.size(); ++i)
            conditions.push_back({orderFields_[i], master_->FieldByName(masterFields_[i]).Value(), orderCaseInsensitive_});
    }
    return conditions;
}

std::vector<TStoreCondition> TZRTable::FieldConditions(const std::vector<std::string>& fields,
                                                       const std::vector<TFieldValue>& values,
                                                       bool caseInsensitive) const {
    std::vector<TStoreCondition> conditions;
    for (size_t i = 0; i < fields.size(); ++i) {
        const size_t field = FieldPosition(*definition_, fields[i]);
        TFieldValue value = i < values.size() ? values[i] : TFieldValue();
        // A null value for a string field is matched as the empty string, the same value
        // BlankRecord gives string fields.
        if (definition_->Fields[field].DataType == TFieldType::ftString && IsNullValue(value)) value = std::string();
        conditions.push_back({field, std::move(value), caseInsensitive});
    }
    return conditions;
}

bool TZRTable::Accept(const TStoreRow& row) {
    if (!filtered_ || !onFilterRecord_) return true;
    reading_ = &row.Values;
    struct Restore {
        const std::vector<TFieldValue>*& reading;
        ~Restore() { reading = nullptr; }
    } restore{reading_};
    return onFilterRecord_(*this);
}

TStoreQuery TZRTable::Query(const std::vector<TStoreCondition>& conditions, const TStoreRow* after, bool backward,
                            size_t limit) const {
    TStoreQuery query;
    query.Table = definition_.get();
    query.OrderFields = orderFields_;
    query.OrderCaseInsensitive = orderCaseInsensitive_;
    query.Conditions = conditions;
    query.After = after;
    query.Backward = backward;
    query.Limit = limit;
    return query;
}

std::vector<TStoreRow> TZRTable::Read(const std::vector<TStoreCondition>& conditions, const TStoreRow* after,
                                      bool backward, size_t limit) {
    return Store().Select(Query(conditions, after, backward, limit));
}

// Without a filter the store passes the rows before the position over; with one they are read.
std::vector<TStoreRow> TZRTable::RowsAt(int64_t position, size_t count) {
    CheckActive();
    const std::optional<std::vector<TStoreCondition>> conditions = LinkConditions();
    if (!conditions || position < 0 || count == 0) return {};
    if (!filtered_ || !onFilterRecord_) {
        TStoreQuery query = Query(*conditions, nullptr, false, count);
        // Example: position 40, count 5: the store passes 40 rows over and returns the rows at
        // positions 40 to 44.
        query.Offset = static_cast<size_t>(position);
        return Store().Select(query);
    }
    std::vector<TStoreRow> result;
    std::optional<TStoreRow> after;
    int64_t passed = 0;
    for (;;) {
        std::vector<TStoreRow> rows = Read(*conditions, after ? &*after : nullptr, false, kRowsPerRead);
        if (rows.empty()) return result;
        for (TStoreRow& row : rows) {
            if (!Accept(row)) continue;
            // Only accepted rows count toward the position; with position 2 the third accepted row
            // is the first result.
            if (passed++ < position) continue;
            result.push_back(row);
            if (result.size() == count) return result;
        }
        // The next batch starts after the last row read, whether it was accepted or not.
        after = std::move(rows.back());
    }
}

int64_t TZRTable::PositionOf(const TStoreRow& row) {
    CheckActive();
    const std::optional<std::vector<TStoreCondition>> conditions = LinkConditions();
    if (!conditions) return -1;
    // Counting the rows that come before this one in index order gives its zero-based position;
    // CountRows ignores the limit.
    if (!filtered_ || !onFilterRecord_) return Store().CountRows(Query(*conditions, &row, true, 0));
    int64_t position = 0;
    std::optional<TStoreRow> after;
    for (;;) {
        std::vector<TStoreRow> rows = Read(*conditions, after ? &*after : nullptr, false, kRowsPerRead);
        if (rows.empty()) return -1;
        for (const TStoreRow& read : rows) {
            // Rows match by identifier, so a stale copy still matches; only accepted rows before
            // it add to the position, and a row not found gives -1.
            if (read.Id == row.Id) return position;
            position += Accept(read) ? 1 : 0;
        }
        after = std::move(rows.back());
    }
}

void TZRTable::GotoRow(const TStoreRow& row) {
    CheckActive();
    CheckBrowseMode();
    DropReadAhead();
    bof_ = eof_ = false;
    SetCurrent(row);
}

TStoreRow TZRTable::CurrentRecord() const {
    // Identifier 0 marks a record that is not in the store: one being inserted, or none at all.
    return {state_ == TDataSetState::dsInsert || !current_ ? 0 : current_->Id, record_};
}

std::optional<TStoreRow> TZRTable::NextRow(const TStoreRow* from, const std::vector<TStoreCondition>* extra) {
    std::optional<std::vector<TStoreCondition>> conditions = LinkConditions();
    if (!conditions) return std::nullopt;
    if (extra) conditions->insert(conditions->end(), extra->begin(), extra->end());
    // Only a plain walk from the current row may reuse the read-ahead buffer; any other start
    // reads afresh.
    const bool fromCurrent = !extra && from && current_ && from == &*current_;
    if (!fromCurrent) DropReadAhead();
    // When the final batch was short and is used up, there are no more rows and no query is
    // needed.
    if (fromCurrent && ahead_.empty() && aheadComplete_) return std::nullopt;
    std::optional<TStoreRow> position;
    if (from) position = *from;
    // A located row is usually the only one wanted; reading ahead serves walks.
    const size_t page = extra && !filtered_ ? 1 : kRowsPerRead;
    for (;;) {
        if (ahead_.empty()) {
            std::vector<TStoreRow> rows = Read(*conditions, position ? &*position : nullptr, false, page);
            if (rows.empty()) return std::nullopt;
            // A batch shorter than asked means the store had nothing past it.
            aheadComplete_ = rows.size() < page;
            ahead_.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        }
        // The position moves past rejected rows too, so the next read starts after them.
        position = std::move(ahead_.front());
        ahead_.pop_front();
        if (Accept(*position)) {
            if (!fromCurrent) DropReadAhead();
            return position;
        }
    }
}

void TZRTable::DropReadAhead() {
    ahead_.clear();
    aheadComplete_ = false;
}

std::optional<TStoreRow> TZRTable::PriorRow(const TStoreRow* from) {
    const std::optional<std::vector<TStoreCondition>> conditions = LinkConditions();
    if (!conditions) return std::nullopt;
    std::optional<TStoreRow> position;
    if (from) position = *from;
    for (;;) {
        std::vector<TStoreRow> rows = Read(*conditions, position ? &*position : nullptr, true, kRowsPerRead);
        if (rows.empty()) return std::nullopt;
        // Reading backwards keeps no read-ahead, so every Prior queries the store again.
        for (TStoreRow& row : rows)
            if (Accept(row)) return std::move(row);
        position = std::move(rows.back());
    }
}

void TZRTable::SetCurrent(std::optional<TStoreRow> row) {
    current_ = std::move(row);
    record_ = current_ ? current_->Values : BlankRecord();
    modified_ = false;
    NotifyDetails();
    if (AfterScroll) AfterScroll(*this);
}

void TZRTable::First() {
    CheckActive();
    CheckBrowseMode();
    DropReadAhead();
    std::optional<TStoreRow> row = NextRow(nullptr);
    eof_ = !row;
    bof_ = true;
    SetCurrent(std::move(row));
}

void TZRTable::Last() {
    CheckActive();
    CheckBrowseMode();
    DropReadAhead();
    std::optional<TStoreRow> row = PriorRow(nullptr);
    bof_ = !row;
    eof_ = true;
    SetCurrent(std::move(row));
}

void TZRTable::Next() {
    CheckActive();
    CheckBrowseMode();
    // Unlike Prior, Next keeps the read-ahead buffer, so a forward walk queries once per batch.
    std::optional<TStoreRow> row = current_ ? NextRow(&*current_) : std::nullopt;
    // Past the last row the current row stays as it is; only eof_ is set.
    if (!row) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    SetCurrent(std::move(row));
}

void TZRTable::Prior() {
    CheckActive();
    CheckBrowseMode();
    DropReadAhead();
    std::optional<TStoreRow> row = current_ ? PriorRow(&*current_) : std::nullopt;
    if (!row) {
        bof_ = true;
        return;
    }
    bof_ = eof_ = false;
    SetCurrent(std::move(row));
}

int64_t TZRTable::RecordCount() {
    CheckActive();
    const std::optional<std::vector<TStoreCondition>> conditions = LinkConditions();
    if (!conditions) return 0;
    if (!filtered_ || !onFilterRecord_) return Store().Count(*definition_, *conditions);
    int64_t count = 0;
    std::optional<TStoreRow> position;
    for (;;) {
        std::vector<TStoreRow> rows = Read(*conditions, position ? &*position : nullptr, false, kRowsPerRead);
        if (rows.empty()) return count;
        for (const TStoreRow& row : rows) count += Accept(row) ? 1 : 0;
        position = std::move(rows.back());
    }
}

// Back to the row where the current one stood: itself when it is still there, else the next.
void TZRTable::Reposition() {
    DropReadAhead();
    if (!current_) {
        First();
        return;
    }
    TStoreRow position = *current_;
    // Rows order by index fields, then identifier. Example: current row 15 becomes the position
    // (same keys, 14), so the next row is 15 if it still exists, else the one that followed it.
    position.Id -= 1;
    std::optional<TStoreRow> row = NextRow(&position);
    // With nothing after that place, the cursor falls back to the last row.
    if (!row) row = PriorRow(nullptr);
    bof_ = false;
    eof_ = !row;
    SetCurrent(std::move(row));
}

void TZRTable::Refresh() {
    CheckActive();
    CheckBrowseMode();
    Reposition();
}

bool TZRTable::Locate(const std::vector<std::string>& fields, const std::vector<TFieldValue>& values,
                      bool caseInsensitive) {
    CheckActive();
    CheckBrowseMode();
    const std::vector<TStoreCondition> conditions = FieldConditions(fields, values, caseInsensitive);
    std::optional<TStoreRow> row = NextRow(nullptr, &conditions);
    if (!row) return false;
    bof_ = eof_ = false;
    SetCurrent(std::move(row));
    return true;
}

TFieldValue TZRTable::Lookup(const std::vector<std::string>& keyFields, const std::vector<TFieldValue>& keyValues,
                             const std::string& resultField) {
    CheckActive();
    const size_t result = FieldPosition(*definition_, resultField);
    const std::vector<TStoreCondition> conditions = FieldConditions(keyFields, keyValues, false);
    // NextRow with extra conditions drops the read-ahead, so it is saved and restored; Lookup
    // moves neither the cursor nor the buffer.
    std::deque<TStoreRow> ahead = std::move(ahead_);
    const bool complete = aheadComplete_;
    const std::optional<TStoreRow> row = NextRow(nullptr, &conditions);
    ahead_ = std::move(ahead);
    aheadComplete_ = complete;
    // A key with no row gives a null value.
    return row ? row->Values[result] : TFieldValue();
}

void TZRTable::SetRange(std::vector<TFieldValue> keyValues) {
    range_ = std::move(keyValues);
    if (Active()) First();
}

// An empty range adds no conditions.
void TZRTable::CancelRange() { SetRange({}); }

void TZRTable::SetMasterLink(TZRTable* master, std::vector<std::string> masterFields) {
    if (master_) {
        auto& list = master_->details_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    master_ = master;
    masterFields_ = std::move(masterFields);
    if (master_) master_->details_.push_back(this);
    if (Active()) First();
}

void TZRTable::MasterChanged() {
    if (!Active()) return;
    CheckBrowseMode();
    First();
}

void TZRTable::NotifyDetails() {
    // Iterating over a copy keeps changes to details_ made while notifying from disturbing the
    // loop.
    for (TZRTable* detail : std::vector<TZRTable*>(details_)) detail->MasterChanged();
}

void TZRTable::SetFiltered(bool filtered) {
    filtered_ = filtered;
    if (Active()) First();
}

void TZRTable::SetOnFilterRecord(std::function<bool(TZRTable&)> filter) {
    onFilterRecord_ = std::move(filter);
    if (Active() && filtered_) First();
}

void TZRTable::Append() {
    CheckActive();
    CheckCanModify();
    CheckBrowseMode();
    // Kept so that cancelling the insert returns to the row that was current before Append.
    beforeInsert_ = current_;
    DropReadAhead();
    record_ = BlankRecord();
    // The master's values fill the leading index fields, so the new record belongs to the master's
    // current row.
    if (master_ && master_->Active())
        for (size_t i = 0; i < masterFields_.size() && i < orderFields_.size(); ++i)
            record_[orderFields_[i]] = master_->FieldByName(masterFields_[i]).Value();
    SetState(TDataSetState::dsInsert);
    NotifyDetails();
    if (OnNewRecord) {
        try {
            OnNewRecord(*this);
        } catch (...) {
            Cancel();
            throw;
        }
    }
    // Values set by OnNewRecord do not count as changes, so CheckBrowseMode cancels an untouched
    // new record instead of posting it.
    modified_ = false;
}

void TZRTable::Edit() {
    CheckActive();
    CheckCanModify();
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
    if (!current_) {
        Append();
        return;
    }
    // Fetching again starts the edit from the stored values, not from a copy that may be stale.
    std::optional<TStoreRow> row = Store().Fetch(*definition_, current_->Id);
    if (!row) throw EDBEngineError("Record/Key deleted.");
    current_ = std::move(row);
    record_ = current_->Values;
    // These are the values undo writes back if the transaction is rolled back.
    oldValues_ = record_;
    modified_ = false;
    SetState(TDataSetState::dsEdit);
}

void TZRTable::Post() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        throw EDatabaseError("Dataset not in edit or insert mode");
    if (BeforePost) BeforePost(*this);
    // Only data fields are checked; lookup fields have no stored value.
    for (const auto& field : fields_)
        if (field->Required && field->FieldKind() == TFieldKind::fkData && field->IsNull())
            throw EDatabaseError(Format("Field '%s' must have a value", {field->FieldName()}));
    TStoreRow row;
    row.Values = record_;
    if (state_ == TDataSetState::dsInsert) {
        // The change is reported only after the store write returned, so a failed write leaves no
        // undo entry.
        row.Id = Store().Insert(*definition_, row.Values);
        database_.RowInserted(definition_, row.Id);
    } else {
        row.Id = current_->Id;
        Store().Update(*definition_, row.Id, row.Values);
        database_.RowUpdated(definition_, row.Id, oldValues_);
    }
    current_ = std::move(row);
    // The written row may now sort elsewhere, so buffered rows are dropped.
    DropReadAhead();
    modified_ = false;
    bof_ = eof_ = false;
    SetState(TDataSetState::dsBrowse);
    NotifyDetails();
}

void TZRTable::Cancel() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    if (state_ == TDataSetState::dsInsert) current_ = std::move(beforeInsert_);
    beforeInsert_.reset();
    record_ = current_ ? current_->Values : BlankRecord();
    modified_ = false;
    SetState(TDataSetState::dsBrowse);
    NotifyDetails();
}

void TZRTable::Delete() {
    CheckActive();
    CheckCanModify();
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    // Cancelling first drops an unposted edit, so the values logged for undo are the row as last
    // read, not the edited copy.
    Cancel();
    if (!current_) throw EDatabaseError("Cannot perform this operation on an empty dataset");
    Store().Delete(*definition_, current_->Id);
    database_.RowDeleted(definition_, current_->Id, current_->Values);
    // Moves to the row after the deleted one, or to the last row when none follows.
    Reposition();
}

void TZRTable::CheckBrowseMode() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    // A pending edit with real changes is posted, an untouched one cancelled.
    if (modified_) Post();
    else Cancel();
}

TField* TZRTable::FindField(const std::string& name) {
    for (const auto& field : fields_)
        if (::strcasecmp(field->FieldName().c_str(), name.c_str()) == 0) return field.get();
    return nullptr;
}

TField& TZRTable::FieldByName(const std::string& name) {
    if (TField* field = FindField(name)) return *field;
    throw EDatabaseError(Format(SFieldNotFound, {name}));
}

TField& TZRTable::AddLookupField(const std::string& name, int size, const std::string& keyField,
                                 TZRTable& lookupDataSet, const std::string& lookupKeyField,
                                 const std::string& lookupResultField) {
    // A lookup field is a string field with index -1, so it has no place in the record.
    fields_.push_back(std::make_unique<TField>(*this, TFieldDef{name, TFieldType::ftString, size, false}, -1));
    TField& field = *fields_.back();
    field.KeyFields = keyField;
    field.LookupDataSet = &lookupDataSet;
    field.LookupKeyFields = lookupKeyField;
    field.LookupResultField = lookupResultField;
    return field;
}

}  // namespace localizer
