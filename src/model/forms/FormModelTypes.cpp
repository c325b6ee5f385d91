/*
 * Maps property types to and from their names and onto the main window's filter classes, and
 * builds the list index error and bracketed numbers.
 */
#include "model/forms/FormModelTypes.h"

#include "env/Format.h"
#include "env/TextUtils.h"

namespace localizer {
namespace {

// Indexed by TPropertyType value, so the order must follow the enum and hold exactly
// kPropertyTypeCount names.
constexpr const char* kTypeNames[kPropertyTypeCount] = {
    "ptUnknown", "ptString", "ptInteger", "ptFloat", "ptClass", "ptSymbol",
    "ptSet",     "ptBinary", "ptCollection", "ptList", "ptWString",
};

}  // namespace

const char* PropertyTypeName(int type) {
    // A number outside 0 to 10 yields an empty name instead of reading past the table.
    return type >= 0 && type < kPropertyTypeCount ? kTypeNames[type] : "";
}

TPropertyType PropertyTypeFromName(std::string_view name) {
    const std::string trimmed = TrimBlanks(name);
    // A linear search that ignores case, so " ptstring " gives ptString.
    for (int i = 0; i < kPropertyTypeCount; ++i)
        if (SameText(trimmed, kTypeNames[i])) return static_cast<TPropertyType>(i);
    return ptUnknown;
}

TPropertyClass PropertyClassOf(TPropertyType type) {
    if (type == ptString) return TPropertyClass::pcString;
    if (type == ptInteger || type == ptFloat) return TPropertyClass::pcNumeric;
    // Every other type, ptWString and ptUnknown included, lands here.
    return TPropertyClass::pcSymbol;
}

const char* PropertyClassLabel(TPropertyClass propertyClass) {
    switch (propertyClass) {
        case TPropertyClass::pcString: return "Str";
        case TPropertyClass::pcNumeric: return "Num";
        default: return "Sym";
    }
}

void RaiseListIndexError(int64_t index) {
    throw EListError(Format("List index out of bounds (%d)", {static_cast<long long>(index)}));
}

std::string Enclosed(char open, long long number, char close) {
    std::string text(1, open);
    text += std::to_string(number);
    text += close;
    return text;
}

}  // namespace localizer
