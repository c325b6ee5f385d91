#pragma once
// Whether a translation library was built from the current forms: every form of the project must
// be in the library with the same components, classes and properties (errors otherwise, naming
// the form and the path); a library older than a form file or the .drc is a warning.
#include <string>

#include "env/LangId.h"

namespace localizer {

class TCheckReport;
class TProjectData;

// <output directory>/<project name>.<language abbreviation>, where the library build writes it.
std::string DefaultLibraryFileName(const TProjectData& project, LangID language);

// A library that cannot be read (missing, no PE file, damaged) is one error of the library; a
// form it lacks or cannot read is an error of that form. File dates are compared only for
// project sources: the forms of a compiled module are extracted anew at every opening.
void CheckStaleLibrary(TProjectData& project, const std::string& libraryFileName, TCheckReport& report);

}  // namespace localizer
