/*
 * Reads and writes one field of a TZRTable's current record. A stored field works directly on the
 * record slot at its index. A lookup field reads through its key field and the LookupDataSet, and
 * is set through them too. Every write is normalized to the field's type first, then offered to
 * OnValidate, and only then stored, and the table must be editing or inserting.
 */
#include "memory/TField.h"

#include "env/Format.h"
#include "env/StrToInt.h"
#include "memory/EDatabaseError.h"
#include "memory/TZRTable.h"

namespace localizer {

// Required is copied from the definition, but it stays a public member the caller may change
// afterwards.
TField::TField(TZRTable& dataSet, TFieldDef definition, int index)
    : Required(definition.Required), dataSet_(dataSet), definition_(std::move(definition)), index_(index) {}

// A stored field returns its record slot. A lookup field takes the value of the key field named by
// KeyFields and asks LookupDataSet for the LookupResultField of the row whose LookupKeyFields
// equal that key.
TFieldValue TField::Value() const {
    if (index_ >= 0) return dataSet_.RecordValue(static_cast<size_t>(index_));
    const TFieldValue key = dataSet_.FieldByName(KeyFields).Value();
    // A lookup with no table, an inactive table or a null key gives the null value instead of a
    // lookup.
    if (!LookupDataSet || !LookupDataSet->Active() || IsNullValue(key)) return {};
    return LookupDataSet->Lookup({LookupKeyFields}, {key}, LookupResultField);
}

bool TField::IsNull() const {
    const TFieldValue value = Value();
    // Empty text counts as null, so a string field holding "" reports true, matching the store
    // that keeps blank strings as ''.
    if (const auto* text = std::get_if<std::string>(&value)) return text->empty();
    return IsNullValue(value);
}

// Null gives the empty text, and an integer gives its decimal text, so 42 becomes "42".
std::string TField::AsString() const {
    const TFieldValue value = Value();
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    return {};
}

int32_t TField::AsInteger() const {
    const TFieldValue value = Value();
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    // Empty text reads as 0 rather than being handed to StrToInt; any other text is parsed and may
    // raise.
    if (const auto* text = std::get_if<std::string>(&value)) return text->empty() ? 0 : StrToInt(*text);
    return 0;
}

// Brings a value to the field's type before it is checked or stored, so OnValidate and the record
// see the same form.
TFieldValue TField::Normalized(TFieldValue value) const {
    // For a string field an integer becomes its text and null becomes "". Text longer than a
    // positive Size is cut, so with Size 5 "abcdefg" becomes "abcde".
    if (DataType() == TFieldType::ftString) {
        if (auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
        if (IsNullValue(value)) return std::string();
        auto& text = std::get<std::string>(value);
        if (Size() > 0 && text.size() > static_cast<size_t>(Size())) text.resize(static_cast<size_t>(Size()));
        return value;
    }
    // For an integer field, empty text becomes null, "12" becomes 12, and "x" raises
    // EDatabaseError naming the field. A non-text value passes through unchanged.
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (text->empty()) return {};
        int number = 0;
        if (!TryStrToInt(*text, number))
            throw EDatabaseError(Format("'%s' is not a valid integer value for field '%s'", {*text, FieldName()}));
        return number;
    }
    return value;
}

void TField::SetValue(TFieldValue value) {
    const TDataSetState state = dataSet_.State();
    // Writing is refused unless the table is editing or inserting, before any conversion happens.
    if (state != TDataSetState::dsEdit && state != TDataSetState::dsInsert)
        throw EDatabaseError("Dataset not in edit or insert mode");
    value = Normalized(std::move(value));
    // OnValidate sees the normalized value and may raise to refuse it, in which case nothing is
    // written.
    if (OnValidate) OnValidate(*this, value);
    if (index_ >= 0) {
        dataSet_.SetRecordValue(static_cast<size_t>(index_), std::move(value));
        return;
    }
    // A lookup field is set through its key field, from the lookup row with that result.
    TField& key = dataSet_.FieldByName(KeyFields);
    if (IsNullValue(value) || (std::holds_alternative<std::string>(value) && std::get<std::string>(value).empty())) {
        key.Clear();
        return;
    }
    // This is the reverse lookup: the LookupDataSet row whose LookupResultField equals the value
    // supplies its LookupKeyFields value for the key. Without a lookup table the result is null.
    const TFieldValue found =
        LookupDataSet ? LookupDataSet->Lookup({LookupResultField}, {value}, LookupKeyFields) : TFieldValue{};
    // When no row matches, the key keeps its old value and the error names this lookup field.
    if (IsNullValue(found)) throw EDatabaseError(Format("Invalid value for field '%s'", {FieldName()}));
    // Goes through the key field's own SetValue, so its normalization, its OnValidate and the
    // table-state check all apply.
    key.SetValue(found);
}

void TField::SetAsString(std::string_view text) { SetValue(std::string(text)); }

void TField::SetAsInteger(int32_t value) { SetValue(value); }

}  // namespace localizer
