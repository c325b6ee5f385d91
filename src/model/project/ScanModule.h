#pragma once
// Reading a compiled module (.exe, .dll, .bpl, .dpl) as a project: its forms are extracted beside
// it, its string tables become a .DRC, its version information is read and its other resources
// go into a .RES file.
#include <string>

namespace localizer {

class TProjectData;

void ScanModule(TProjectData& project, const std::string& fileName, bool strict);

}  // namespace localizer
