/*
 * Compares a built translation library with the project's open forms and reports what is out of
 * date. LibraryComparison loads the library's forms once. For each loaded form it reports a
 * missing or unreadable resource as an error, or else compares the two structures with
 * CompareFormStructure. For .dpr and .dpk projects it also warns when a form file or the .drc file
 * is newer than the library. DefaultLibraryFileName builds the expected library path, with the
 * language abbreviation as its extension.
 */
#include "check/StaleLibraryCheck.h"

#include <memory>

#include "check/CheckText.h"
#include "check/FormStructureComparison.h"
#include "check/LibraryForms.h"
#include "check/TCheckReport.h"
#include "env/AnsiCase.h"
#include "env/FileNames.h"
#include "env/Files.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {

bool IsProjectSource(const TProjectData& project) {
    const std::string extension = UpperCaseAscii(ExtractFileExt(project.FileName()));
    return extension == ".DPR" || extension == ".DPK";
}

class LibraryComparison {
public:
    LibraryComparison(TProjectData& project, const std::string& libraryFileName, TCheckReport& report)
        : project_(project), library_(DisplayFileName(libraryFileName)), report_(report),
          libraryDate_(FileModifiedDate(libraryFileName)) {}

    void Run(const std::string& libraryFileName) {
        // The library gets its module entry first, so a load error has a module to be listed
        // under.
        report_.AddModule(library_);
        std::unique_ptr<TLibraryForms> forms;
        try {
            forms = std::make_unique<TLibraryForms>(libraryFileName);
        } catch (const std::exception& e) {
            // A library that cannot be loaded ends the check with this one error; the exception
            // text is decoded from the system ANSI code page.
            report_.AddError(library_, {}, kStaleLibraryCheck, Utf8Of(SystemAnsiCodePage(), e.what()));
            return;
        }
        for (TModuleListEntry& entry : project_.Modules())
            if (entry.Module && entry.Module->Root) Form(*forms, *entry.Module);
        // Only for project sources: a .drc newer than the library gives a warning, listed under
        // the .drc file's name.
        if (IsProjectSource(project_) && project_.DrcFileTime > libraryDate_)
            report_.AddWarning(DisplayProjectFile(ChangeFileExt(project_.FileName(), ".drc")), {},
                               kStaleLibraryCheck, Format("The library %s is older than this file", {library_}));
    }

private:
    void Form(const TLibraryForms& forms, const TModuleHelper& module) {
        const std::string file = DisplayProjectFile(module.FileName);
        const TComponentHelper& root = *module.Root;
        // The resource name is the root's class name in upper case: class TMainForm gives
        // "TMAINFORM".
        const std::string resource = UpperCaseAscii(root.ClassName);
        // Macros in the form's path are expanded and the path resolved before its date is read.
        // Like the .drc test, this test runs only for project sources.
        if (IsProjectSource(project_) && FileModifiedDate(ResolvePath(ExpandDelphiMacros(module.FileName))) > libraryDate_)
            report_.AddWarning(file, {}, kStaleLibraryCheck, Format("The library %s is older than this form", {library_}));
        // A missing resource is an error on the root component and ends this form's checks.
        if (!forms.Has(resource)) {
            report_.AddError(file, root.Name, kStaleLibraryCheck,
                             Format("The library %s lacks the form %s (resource %s)", {library_, root.Name, resource}));
            return;
        }
        std::unique_ptr<TComponentHelper> stored;
        try {
            // A resource that cannot be read gives an error with the reader's message, and then no
            // structure comparison.
            stored = forms.Read(resource);
        } catch (const std::exception& e) {
            report_.AddError(file, root.Name, kStaleLibraryCheck,
                             Format("The form %s of the library %s cannot be read: %s",
                                    {resource, library_, Utf8Of(SystemAnsiCodePage(), e.what())}));
            return;
        }
        CompareFormStructure(root, *stored, file, report_);
    }

    TProjectData& project_;
    std::string library_;
    TCheckReport& report_;
    double libraryDate_;
};

}  // namespace

std::string DefaultLibraryFileName(const TProjectData& project, LangID language) {
    // For a project "Main.dpr" and a language abbreviated "DEU", the library is "Main.DEU" in that
    // language's output directory.
    const std::string extension = "." + LocaleText(language, LocaleInfo::AbbrevLangName, LocaleTextCopy::General);
    return JoinPath(project.OutputDirectory(language, false), ChangeFileExt(ExtractFileName(project.FileName()), extension));
}

void CheckStaleLibrary(TProjectData& project, const std::string& libraryFileName, TCheckReport& report) {
    LibraryComparison(project, libraryFileName, report).Run(libraryFileName);
}

}  // namespace localizer
