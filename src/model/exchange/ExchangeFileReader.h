#pragma once
// Reading an exchange file back: its translations are merged into the language in memory,
// with questions where the file and the project disagree.
#include <string>
#include <string_view>

#include "env/Exception.h"
#include "env/LangId.h"
#include "model/exchange/ExchangeQuestions.h"

namespace localizer {

class TLanguageSession;
class TProjectData;

// "Invalid Exchange File. Missing Missing header and/or version marker!", or translations that
// the language's code page cannot hold.
LOCALIZER_DECLARE_ERROR(EExchangeFileError, Exception);

// Merges the file into the session's language (every module read first), then saves the
// language (also after a cancelled question, not after an error).
void ReadExchangeFile(TLanguageSession& session, const std::string& fileName, TExchangeQuestions& questions);
// The merge alone, from the file's bytes; nothing is saved. A UTF-8 file's translations are
// converted to the language's ANSI code page, and refused before any change when it cannot hold them.
void MergeExchangeText(TProjectData& project, std::string_view text, LangID id, TExchangeQuestions& questions);

}  // namespace localizer
