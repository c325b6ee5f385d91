#pragma once
// A finding of the checks as the interface language says it.
#include <QString>

#include "check/CheckFinding.h"

namespace localizer {

// The finding's text from the program's messages; a finding without one shows its English message.
QString FindingText(const TCheckFinding& finding);

}  // namespace localizer
