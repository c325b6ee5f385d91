#pragma once
// All checks over an open project whose language is loaded.
#include <cstddef>
#include <optional>
#include <string>

#include "check/CompletenessCheck.h"
#include "check/TCheckReport.h"
#include "env/LangId.h"

namespace localizer {

class ITextMeasurer;
class TProjectData;

struct TCheckOptions {
    LangID Language = 0;
    // The library to compare with the forms; empty: the default library when it exists.
    std::string LibraryFileName;
    // More untranslated items in all is an error; none: never.
    std::optional<size_t> MaxUntranslated;
    // The properties the user hides from the grids; none hides nothing.
    TPropertyFilter IsHidden;
    // Measure whether translations fit their controls; with this measurer, else with FreeType.
    bool Truncation = true;
    ITextMeasurer* Measurer = nullptr;
};

// The library the stale-library check compares: the one given (whether it exists or not), else
// the default one when it exists; empty when there is none.
std::string LibraryToCheck(const TProjectData& project, const TCheckOptions& options);

// Modules in the report: the forms, the .drc, the project source, then the library.
TCheckReport RunChecks(TProjectData& project, const TCheckOptions& options);

}  // namespace localizer
