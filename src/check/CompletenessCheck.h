#pragma once
// Untranslated (state 0) and unclear (state 2) items per module. An item counts as untranslated
// when its original holds a letter (a text without letters, such as "-" or "...", needs no
// translation) and the property is not one the user hides from the grids (font names, field
// names ...). More untranslated items in all than allowed is an error for every module that has
// some; otherwise each incomplete module gets a warning.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace localizer {

class TCheckReport;
struct TTextModule;

struct TModuleCompleteness {
    std::string DisplayName;
    size_t Untranslated = 0;
    size_t Unclear = 0;
};

using TPropertyFilter = std::function<bool(const std::string& itemPath)>;

// isHidden answers for form items; none hides nothing. Originals are in the code page given.
std::vector<TModuleCompleteness> CountIncomplete(const std::vector<TTextModule>& modules, unsigned originalCodePage,
                                                 const TPropertyFilter& isHidden);
void ReportCompleteness(const std::vector<TModuleCompleteness>& counts, std::optional<size_t> maxUntranslated,
                        TCheckReport& report);

}  // namespace localizer
