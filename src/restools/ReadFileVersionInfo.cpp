/*
 * Reads a module's version resource through the resource section that TExefile parses, catching
 * any Exception so an unreadable file simply gives no result.
 */
#include "restools/ReadFileVersionInfo.h"

#include "env/Exception.h"
#include "restools/TExefile.h"
#include "restools/TPESection.h"

namespace localizer {

std::optional<std::string> ReadFileVersionInfo(const std::string& path) {
    try {
        const TExefile module(path);
        const TPEResourceDirectory& root = module.ResourceSection().Root();
        for (int i = 0; i < root.DirectoryCount(); ++i) {
            const TPEResourceDirectory& type = root.Directories(i);
            // A type directory qualifies only with TypeID 16 and a TypeName starting with '#'.
            if (type.TypeID() != 16 || !type.TypeName().starts_with('#')) continue;
            // The first qualifying type decides: without a name or a language entry there is no
            // result, and later type directories are not examined.
            if (type.DirectoryCount() == 0 || type.Directories(0).DataEntryCount() == 0) return std::nullopt;
            return std::string(type.Directories(0).DataEntries(0).Bytes());
        }
    } catch (const Exception&) {
    }
    return std::nullopt;
}

}  // namespace localizer
