/*
 * Reports an error under the project source for each form its uses clause names whose .DFM file
 * cannot be found. Unit paths are taken relative to the directory of the resolved project file,
 * and the existence test ignores case. Projects that are not .dpr files are skipped.
 */
#include "check/MissingFormsCheck.h"

#include <filesystem>

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/UsesClauseForms.h"
#include "env/AnsiCase.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "env/WindowsPath.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/TProjectData.h"

namespace localizer {

void CheckMissingForms(const TProjectData& project, TCheckReport& report) {
    const std::string& source = project.FileName();
    if (UpperCaseAscii(ExtractFileExt(source)) != ".DPR") return;
    const std::filesystem::path directory = std::filesystem::path(ResolvePath(source)).parent_path();
    const std::string file = DisplayProjectFile(source);
    for (const TUsesFormEntry& entry : UsesClauseForms(source)) {
        // The form file is the unit file with its extension changed: a relative unit "Main.pas"
        // becomes "Main.DFM" in the project directory.
        std::filesystem::path form(HostPath(ChangeFileExt(entry.UnitFile, ".DFM")));
        if (form.is_relative()) form = directory / form;
        // lexically_normal removes "." and ".." parts, so the existence test and the message use
        // one plain path.
        if (FileExistsNoCase(form.lexically_normal().string())) continue;
        report.AddError(file, entry.FormName, kMissingFormCheck,
                        Format("The form file %s of unit %s does not exist: the project opens without the form %s, "
                               "and the library lacks it",
                               {DisplayFileName(form.lexically_normal().string()), entry.UnitName, entry.FormName}));
    }
}

}  // namespace localizer
