#pragma once
// Property types, property classes and translation states of the form component model,
// and the errors of its lookups.
#include <cstdint>
#include <string>
#include <string_view>

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/FileNames.h"

namespace localizer {

enum TPropertyType : uint8_t {
    ptUnknown = 0,
    ptString = 1,
    ptInteger = 2,
    ptFloat = 3,
    ptClass = 4,
    ptSymbol = 5,
    ptSet = 6,
    ptBinary = 7,
    ptCollection = 8,
    ptList = 9,
    ptWString = 10,
};
constexpr int kPropertyTypeCount = 11;

// "ptUnknown" ... "ptWString": written into the project settings file for user-defined properties.
const char* PropertyTypeName(int type);
// The type whose name equals the text without surrounding blanks (ignoring case); ptUnknown when none.
TPropertyType PropertyTypeFromName(std::string_view name);

// The main window's filter classes.
enum class TPropertyClass { pcString, pcNumeric, pcSymbol };
TPropertyClass PropertyClassOf(TPropertyType type);
// "Str", "Num", "Sym".
const char* PropertyClassLabel(TPropertyClass propertyClass);

// Translation states.
constexpr int32_t tsUntranslated = 0;
constexpr int32_t tsTranslated = 1;
constexpr int32_t tsUnclear = 2;
constexpr int32_t tsProtected = 3;

// Component kinds.
constexpr uint8_t ckObject = 0;
constexpr uint8_t ckInherited = 1;
constexpr uint8_t ckInline = 2;

// The class library's list index error: "List index out of bounds (%d)".
LOCALIZER_DECLARE_ERROR(EListError, Exception);
[[noreturn]] void RaiseListIndexError(int64_t index);

inline constexpr const char* SInvalidID = "Invalid ID";
inline constexpr const char* SInternalError = "Internal Error";
inline constexpr const char* SUnsupportedUserDefinedType = "This Property Type is not supported for user defined properties!";
inline constexpr const char* SInvalidFile = "Invalid File";
inline constexpr const char* SDamagedFormHeader =
    "The header of the binary form %s is damaged: its line ends were converted as in a text file";
inline constexpr const char* SReadingFile = "Reading '%s'...";
inline constexpr const char* SWritingFile = "Writing '%s'...";
inline constexpr const char* SErrorReadingFiles = "Error reading and parsing file(s) %s:";
inline constexpr const char* SUnknownPropertyType = "Unknown property type";
inline constexpr const char* SUserDefinedPropertiesSection = "vorlane.Translator.UserDefinedProperties";

// open, the decimal number and close ("[3]", "{1}").
std::string Enclosed(char open, long long number, char close);

}  // namespace localizer
