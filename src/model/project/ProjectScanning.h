#pragma once
// Finding out what a project source contains: forms and resource strings. Compiled modules are
// read by ScanModule.
#include <string>

namespace localizer {

class TProjectData;

inline constexpr const char* SGeneratedModule = "This is a generated language-module and can't be translated again!";
inline constexpr const char* SDrcMissing =
    "%s does not exist! Please recompile the project in Delphi with detailed map files enabled!";

// A .dpr or .dpk project source.
void ScanProjectSource(TProjectData& project, const std::string& fileName, bool strict);
// Reads the .DRC beside the file into the project's resource strings; a missing one is an error
// when strict, else a warning.
void ReadProjectResourceStrings(TProjectData& project, const std::string& fileName, bool strict);

}  // namespace localizer
