#pragma once
// Reading an XLIFF 1.2 document of one language back into the project, with the questions of
// the exchange file where the file and the project disagree (changed original, protected item,
// unknown item). The whole document is checked before anything changes: a file that is not
// XLIFF 1.2, has a unit without id or source, an id twice in one <file>, a <file> for another
// target language, or targets the language's code page cannot hold is refused (EInterchangeError);
// a Cancel answered to a question leaves the project as it was.
//
// Units are found by their <file>: the resource strings' (the .drc name), the version strings'
// (the .dof name) or a form's; a <file> that names none of them (tools rename or invent it) has
// its units found by id across the project, when the id names one item only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "env/LangId.h"
#include "model/exchange/ExchangeQuestions.h"

namespace localizer {

class TLanguageSession;
class TProjectData;

// Larger files are refused before they are read.
inline constexpr int64_t kMaxXliffFileSize = int64_t{512} << 20;

// What a read did with the units.
struct TXliffReadResult {
    int64_t Applied = 0;
    int64_t Unchanged = 0;
    std::map<std::string, int64_t> Skipped;  // by reason
    // Units whose target differs from the item's translation but were skipped or refused.
    int64_t ChangesSkipped = 0;

    // "Units applied: n", "Units unchanged: n", then one line per reason.
    std::vector<std::string> SummaryLines() const;
};

// The merge alone; nothing is saved. The name is the file's, for messages.
TXliffReadResult MergeXliffText(TProjectData& project, std::string_view bytes, const std::string& name, LangID id,
                                TExchangeQuestions& questions);
// Reads the file and merges it into the session's language (every module read first), then saves
// the language.
TXliffReadResult ReadXliffFile(TLanguageSession& session, const std::string& fileName, TExchangeQuestions& questions);

}  // namespace localizer
