#pragma once
// Writing the items of one language as an XLIFF 1.2 document: one <file> for the resource
// strings (original: the project's .drc name), one for the version strings when the project has
// them (original: the project's .dof name) and one per form module (original: the module's path
// as the project lists it, relative to the project's directory when it lies below it), datatype
// "winres", one <trans-unit> per item with id and resname (the item path, the resource string's
// name, the version key), <source>, <target> with its state when the item is translated or
// unclear (XliffStates), approved="yes" when translated or protected, translate="no" when
// protected, and the property class ("Str", "Num", "Sym", "Res-String", "Version") as <note>.
// Text is UTF-8, converted from the code pages, control characters as a user reads them. With the
// project's translation memory, each untranslated unit gets its best fuzzy matches (FuzzyMatches)
// as <alt-trans match-quality="87" origin="memory"> with the match's <source> and <target>.
#include <string>

#include "env/LangId.h"
#include "model/exchange/ExchangeFileWriter.h"

namespace localizer {

class TModuleHelper;
class TProjectData;

// The property classes, IncludeProtected and IsHidden of the options apply; the others belong to
// the exchange file. Raises EInterchangeError when the language has no language tag.
std::string XliffFileText(TProjectData& project, LangID id, const TExchangeWriteOptions& options);
// Creates the file's directory and replaces the file as a whole.
void WriteXliffFile(TProjectData& project, const std::string& fileName, LangID id,
                    const TExchangeWriteOptions& options);

// The file name ends in .xlf or .xliff (letter case ignored).
bool IsXliffFileName(const std::string& fileName);
// The language of the project's originals: the version information's locale of its .DOF
// when the locale table knows it, else English (United States).
LangID ProjectSourceLanguage(const TProjectData& project);
// The original of a module's <file>, and the module an original names (nullptr when none).
std::string ModuleOriginal(const TProjectData& project, const std::string& path);
TModuleHelper* FindOriginalModule(TProjectData& project, const std::string& original);
// The name the <file> of the resource strings carries: the project's .drc file name.
std::string ResourceStringsOriginal(const TProjectData& project);
// The name the <file> of the version strings carries: the project's .dof file name.
std::string VersionStringsOriginal(const TProjectData& project);

}  // namespace localizer
