#pragma once
// Reading a compiled module's version resource into the version information, and writing a
// language's translated version resource as a .RES file.
#include <string>
#include <string_view>

#include "env/LangId.h"
#include "model/project/TVersionInfo.h"

namespace localizer {

inline constexpr const char* SInvalidVersionHeaderSize = "Invalid Version Resource Header Size!";

// Fills numbers, flags and the strings of the first string table; marks the information valid.
void ReadVersionResource(TVersionInfo& info, std::string_view resource);
// The version resource with the label translations of a language, as a 32-bit .RES file.
void WriteVersionResource(const TVersionInfo& info, const std::string& fileName, LangID language);

}  // namespace localizer
