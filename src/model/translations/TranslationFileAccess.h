#pragma once
// File access shared by the per-language translation files. Names may hold path macros and are
// found without regard to case.
#include <optional>
#include <string>
#include <string_view>

#include "env/LangId.h"

namespace localizer {

class TdatTranslationHistory;

// The file's bytes, or nothing when it does not exist.
std::optional<std::string> ReadTranslationFile(const std::string& fileName);
// Creates missing directories and replaces the file as a whole unless it holds these bytes already.
void WriteTranslationFile(const std::string& fileName, std::string_view bytes);
void DeleteTranslationFile(const std::string& fileName);
// Sends a pair to the translation memory, when there is one; texts as a user reads them (a
// resource string's decoded from its storage form).
void RememberTranslation(TdatTranslationHistory* memory, const std::string& original, const std::string& translation,
                         LangID langId);

}  // namespace localizer
