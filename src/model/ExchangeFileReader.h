#pragma once
// Reading an exchange file back: its translations are merged into the language in memory,
// with questions where the file and the project disagree.
#include <string>
#include <string_view>

#include "env/Exception.h"
#include "env/LangId.h"
#include "model/ExchangeQuestions.h"

namespace localizer {

class TProjectData;

// "Invalid Exchange File. Missing Missing header and/or version marker!"
LOCALIZER_DECLARE_ERROR(EExchangeFileError, Exception);

// Merges the file, then saves the translation files of every form for the language (also after
// a cancelled question, not after an error). Resource-string translations are left for the
// caller to save with the language.
void ReadExchangeFile(TProjectData& project, const std::string& fileName, LangID id, TExchangeQuestions& questions);
// The merge alone, from the file's bytes; nothing is saved.
void MergeExchangeText(TProjectData& project, std::string_view text, TExchangeQuestions& questions);

}  // namespace localizer
