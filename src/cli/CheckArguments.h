#pragma once
// The arguments of the check program:
// "<filename> -L<language> [--library <file>] [--format text|json|junit] [--max-untranslated <n>]
//  [--warnings-as-errors] [--no-truncation]"; an option's value may also follow a "=".
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "env/LangId.h"

namespace localizer {

enum class TReportFormat { rfText, rfJson, rfJUnit };

struct TCheckArguments {
    std::string ProjectFileName;  // absolute
    std::string LanguageCode;
    LangID Language = 0;
    std::string LibraryFileName;  // absolute; empty when not given
    TReportFormat Format = TReportFormat::rfText;
    std::optional<size_t> MaxUntranslated;
    bool WarningsAsErrors = false;
    bool Truncation = true;  // measure whether translations fit their controls
};

// Raises EUsageError with the message for the user.
TCheckArguments ParseCheckArguments(const std::vector<std::string>& arguments);

}  // namespace localizer
