#pragma once
// The banner of the console programs, read from the program's own version resource.
#include <string_view>

#include "cli/ConsoleOutput.h"

namespace localizer {

// The file description and the copyright ("©" as "(c)") of the first translation, the file
// version as "Version a.b.c.d", then an empty line (the empty line alone without a resource).
void ShowProgramBanner(ConsoleOutput& out, std::string_view versionResource);

}  // namespace localizer
