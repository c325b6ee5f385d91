#pragma once
// The search settings of the whole program run, shared by the find and replace dialogs and the
// search commands. Texts are UTF-8, as typed.
#include <string>
#include <vector>

namespace localizer {

// Options.
inline constexpr unsigned soCaseSensitive = 1;
inline constexpr unsigned soWholeWords = 2;
inline constexpr unsigned soPromptOnReplace = 4;
inline constexpr unsigned soReplaceAll = 8;
// Scope.
inline constexpr unsigned scPropertyName = 1;
inline constexpr unsigned scOriginalValue = 2;
inline constexpr unsigned scTranslatedValue = 4;

struct TSearchSettings {
    bool ReplaceMode = false;
    std::string SearchText;
    std::string Replacement;
    unsigned Options = soPromptOnReplace;
    unsigned Scope = scPropertyName | scOriginalValue | scTranslatedValue;
    // Search texts of all confirmed dialogs, in order, duplicates kept.
    std::vector<std::string> History;
};

// The settings of this run.
TSearchSettings& SearchSettings();

}  // namespace localizer
