#pragma once
// Reading an XLIFF 1.2 document of one language back into the project, with the questions of
// the exchange file where the file and the project disagree (changed original, protected item,
// unknown module or item). The whole document is checked before anything changes: a file that is
// not XLIFF 1.2, has a unit without id or source, an id twice in one <file>, a <file> for another
// target language, or targets the language's code page cannot hold is refused (EInterchangeError);
// a Cancel answered to a question leaves the project as it was.
#include <cstdint>
#include <string>
#include <string_view>

#include "env/LangId.h"
#include "model/exchange/ExchangeQuestions.h"

namespace localizer {

class TProjectData;

// Larger files are refused before they are read.
inline constexpr int64_t kMaxXliffFileSize = int64_t{512} << 20;

// The merge alone; nothing is saved. The name is the file's, for messages.
void MergeXliffText(TProjectData& project, std::string_view bytes, const std::string& name, LangID id,
                    TExchangeQuestions& questions);
// Reads and merges the file, then saves the translation files of every form for the language.
// Resource-string translations are left for the caller to save with the language.
void ReadXliffFile(TProjectData& project, const std::string& fileName, LangID id, TExchangeQuestions& questions);

}  // namespace localizer
