#pragma once
// Whether a language library for a language lies beside the program.
#include <string>

#include "uilang/TZRLCLanguageCollection.h"

namespace localizer {

bool IsLanguageAvailable(const TZRLCLanguageCollectionItem& item);
// The same for the program file given.
bool IsLanguageAvailableBeside(const std::string& programFile, const TZRLCLanguageCollectionItem& item);

}  // namespace localizer
