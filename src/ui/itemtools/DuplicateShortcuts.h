#pragma once
// The accelerator letters that the translated string properties of a form use more than once.
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

class TComponentHelper;

// The accelerator of a text: the character after its first "&" (whole multi-byte character);
// empty when there is none, when "&" ends the text or when it is followed by another "&".
std::string AcceleratorOf(std::string_view text, unsigned codePage);

// One upper-cased letter for every repetition, in the order of the form's item paths.
std::vector<std::string> DuplicateShortcuts(TComponentHelper& form, unsigned codePage);

}  // namespace localizer
