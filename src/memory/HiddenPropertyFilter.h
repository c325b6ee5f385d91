#pragma once
// The hide list as a question about item paths, asked of the database once per property path
// (the list is read anew on every question of TdatHighLighting).
#include <functional>
#include <string>

namespace localizer {

class TdatHighLighting;

// The filter refers to the highlighting, which must outlive it; it answers as the list was
// when a path was first asked.
std::function<bool(const std::string& itemPath)> HiddenPropertyFilter(TdatHighLighting& highlighting);

}  // namespace localizer
