/*
 * Builds the names of a language's translation files from one base name, the project's language
 * file name for the module path (forms) or for the project file (everything else), then swaps in
 * the extension for each kind of file.
 */
#include "model/translations/TranslationFileNames.h"

#include "env/FileNames.h"
#include "model/project/TProjectData.h"

namespace localizer {

TTranslationFileNames TranslationFileNames(const TProjectData& project, LangID id, TTranslatedFile what,
                                           const std::string& modulePath) {
    // Only forms use modulePath; the resource strings and the version keys both start from the
    // project file name.
    const std::string base = project.LanguageFileName(what == TTranslatedFile::tfForm ? modulePath : project.FileName(), id);
    switch (what) {
        case TTranslatedFile::tfForm: return {ChangeFileExt(base, ".TRD"), ChangeFileExt(base, ".t5f")};
        case TTranslatedFile::tfResourceStrings: return {ChangeFileExt(base, ".TRS"), ChangeFileExt(base, ".t5s")};
        // The version keys share the .TRD extension with form pair files but have no record file,
        // so Records stays empty.
        case TTranslatedFile::tfVersion: return {ChangeFileExt(base, ".TRD"), {}};
    }
    // Reached only for a value outside the three enumerators; both names are then empty.
    return {};
}

}  // namespace localizer
