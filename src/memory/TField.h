#pragma once
// A field of a table's current record: a stored field, or a lookup field whose value comes from
// another table by key.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "memory/StoreTypes.h"

namespace localizer {

class TZRTable;

enum class TFieldKind { fkData, fkLookup };

class TField {
public:
    TField(TZRTable& dataSet, TFieldDef definition, int index);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const std::string& FieldName() const { return definition_.Name; }
    TFieldType DataType() const { return definition_.DataType; }
    int Size() const { return definition_.Size; }
    TFieldKind FieldKind() const { return index_ < 0 ? TFieldKind::fkLookup : TFieldKind::fkData; }
    TZRTable& DataSet() const { return dataSet_; }

    // A blank string field is the empty text; a blank integer field is null.
    bool IsNull() const;
    TFieldValue Value() const;
    std::string AsString() const;
    // Raises EConvertError for a string field that holds no number.
    int32_t AsInteger() const;

    // The table must be editing or inserting. Strings longer than Size are cut.
    void SetValue(TFieldValue value);
    // An integer field takes decimal text; empty text clears it.
    void SetAsString(std::string_view text);
    void SetAsInteger(int32_t value);
    void Clear() { SetValue({}); }

    bool Required = false;
    // Called with the new value before it is taken; raising refuses it.
    std::function<void(TField& field, const TFieldValue& value)> OnValidate;

    // Lookup fields: the value is LookupResultField of the LookupDataSet row whose
    // LookupKeyFields equals this table's KeyFields.
    std::string KeyFields;
    TZRTable* LookupDataSet = nullptr;
    std::string LookupKeyFields;
    std::string LookupResultField;

private:
    TFieldValue Normalized(TFieldValue value) const;

    TZRTable& dataSet_;
    TFieldDef definition_;
    int index_;  // in the record; -1 for a lookup field
};

}  // namespace localizer
