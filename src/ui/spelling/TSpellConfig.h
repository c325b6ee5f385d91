#pragma once
// "spell.cfg" of a spelling directory: lines "Affix=", "Dictionary=" and "UserDictionary=" naming
// the Hunspell pair and the user's word list. Relative paths are relative to the directory, "~/"
// is the home directory; "#" starts a comment line.
#include <optional>
#include <string>

namespace localizer {

struct TSpellConfig {
    std::string Affix, Dictionary, UserDictionary;
};

// Nothing when the file cannot be read or does not name both dictionary files.
std::optional<TSpellConfig> ReadSpellConfig(const std::string& directory);

}  // namespace localizer
