#pragma once
// The accelerator letters that the translated string properties of a form use more than once.
#include <string>
#include <vector>

namespace localizer {

class TComponentHelper;

// One upper-cased letter for every repetition, in the order of the form's item paths. The
// properties of components that draw no accelerators do not count.
std::vector<std::string> DuplicateShortcuts(TComponentHelper& form, unsigned codePage);

}  // namespace localizer
