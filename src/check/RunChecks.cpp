/*
 * Runs every check over an open project into one report, and chooses the library that the
 * stale-library check compares. Modules appear in the report in the order AddModule is called: the
 * text modules, then the project source, then the library, added by the stale-library check. The
 * form checks rely on the text modules listing the forms first, in the order of the project's
 * loaded modules with a root.
 */
#include "check/RunChecks.h"

#include "check/CheckText.h"
#include "check/ItemChecks.h"
#include "check/MissingFormsCheck.h"
#include "check/StaleLibraryCheck.h"
#include "check/TextItems.h"
#include "check/TruncationCheck.h"
#include "env/SystemCodePages.h"
#include "env/WindowsPath.h"
#include "model/forms/TModuleHelper.h"
#include "model/layout/FreeTypeTextMeasurer.h"
#include "model/project/TProjectData.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {

std::string LibraryToCheck(const TProjectData& project, const TCheckOptions& options) {
    if (!options.LibraryFileName.empty()) return options.LibraryFileName;
    const std::string library = DefaultLibraryFileName(project, options.Language);
    // A default library is used only when it exists, and then as a resolved path; a given one is
    // passed on even when missing, so the check reports it.
    return FileExistsNoCase(library) ? ResolvePath(library) : std::string();
}

TCheckReport RunChecks(TProjectData& project, const TCheckOptions& options) {
    TCheckReport report;
    // Originals are decoded with the system ANSI code page and translations with the code page of
    // the target language.
    const TTextCodePages codePages{SystemAnsiCodePage(), LanguageAnsiCodePage(options.Language)};
    const std::vector<TTextModule> texts = CollectTextModules(project);
    for (const TTextModule& module : texts) report.AddModule(module.DisplayName);
    // The text modules begin with the forms, in the project's order.
    size_t form = 0;
    for (TModuleListEntry& entry : project.Modules()) {
        if (!entry.Module || !entry.Module->Root) continue;
        // Only modules with a root advance form, so the nth loaded form is paired with the nth
        // text module.
        CheckFormItems(*entry.Module, texts[form++].DisplayName, codePages, report);
    }
    if (options.Truncation) {
        std::unique_ptr<FreeTypeTextMeasurer> fonts;
        // A FreeType measurer is created only when none is given, and it lives until the
        // truncation check returns.
        if (!options.Measurer) fonts = std::make_unique<FreeTypeTextMeasurer>();
        CheckTruncation(project, codePages, options.Measurer ? *options.Measurer : *fonts, report);
    }
    for (const TTextModule& module : texts) CheckTextItems(module, codePages, report);
    ReportCompleteness(CountIncomplete(texts, codePages.Original, options.IsHidden), options.MaxUntranslated, report);
    // The project source is added after all text checks, so its entry follows the forms and
    // resource strings; the missing-form findings are listed under it.
    report.AddModule(DisplayProjectFile(project.FileName()));
    CheckMissingForms(project, report);
    const std::string library = LibraryToCheck(project, options);
    if (!library.empty()) CheckStaleLibrary(project, library, report);
    return report;
}

}  // namespace localizer
