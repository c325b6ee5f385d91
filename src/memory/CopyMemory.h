#pragma once
// Copying a translation memory (StrIdx and TrnsHist) from one database to another: an SQLite
// database directory or a server connection on either side.
#include <cstdint>
#include <functional>
#include <string>

namespace localizer {

struct TCopyProgress {
    int64_t Sources = 0;            // source strings read so far
    int64_t SourcesAdded = 0;       // of them, added to the target
    int64_t Translations = 0;       // translations read so far
    int64_t TranslationsAdded = 0;  // of them, added to the target
};

// Reads the source page by page (a few hundred source strings with their translations) and
// adds each page to the target in one unit of work, as the memory adds pairs: a source the
// target knows (ignoring the case of ASCII letters) keeps the target's identifier, a
// translation the target holds for the string and language is not added again, and a resource
// string name keeps the one translation per language the target may have. So a copy that was
// interrupted is simply run again: it goes on where the target stands, without duplicates.
// The target is set up first (its directory created, then TdatCommon's start-up check); the
// source is only read.
// onPage is called after each page. Raises EDatabaseError "No translation memory in <from>"
// when the source holds none, and the stores' errors.
TCopyProgress CopyMemory(const std::string& from, const std::string& to,
                         const std::function<void(const TCopyProgress&)>& onPage = {});

}  // namespace localizer
