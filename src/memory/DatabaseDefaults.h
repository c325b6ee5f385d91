#pragma once
// The rows a new database starts with; the configuration dialog offers the same patterns again.
#include <string>
#include <vector>

namespace localizer {

struct TDefaultModuleGroup {
    std::string GroupName;
    std::string Remarks;
    std::vector<std::string> Files;
};

const std::vector<std::string>& DefaultHighlightPatterns();
const std::vector<std::string>& DefaultHidePatterns();
const std::vector<TDefaultModuleGroup>& DefaultModuleGroups();

}  // namespace localizer
