/*
 * Function-local static lists of the patterns and module groups a new database starts with, each
 * built once on first call and returned by reference.
 */
#include "memory/DatabaseDefaults.h"

#include <algorithm>

#include "memory/IdentifierProperties.h"

namespace localizer {

const std::vector<std::string>& DefaultHighlightPatterns() {
    static const std::vector<std::string> patterns{"?.Caption", "?.Hint", "?.DisplayLabel", "TOpenDialog.Filter",
                                                   "TSaveDialog.Filter"};
    return patterns;
}

// The first ten are those of the first databases; the identifier properties follow.
const std::vector<std::string>& DefaultHidePatterns() {
    static const std::vector<std::string> patterns = [] {
        std::vector<std::string> list{"?.FieldName",  "?.SQL.Strings",  "?.AliasName",    "?.DatabaseName",
                                      "?.SessionName", "?.KeyFields",   "?.TableName",    "?.MasterFields",
                                      "?.LookupKeyField", "?.Font.Name"};
        // Identifier properties already among the first ten are skipped, so the list holds no
        // duplicates and keeps the first ten in front.
        for (const std::string& identifier : IdentifierPropertyPatterns())
            if (std::find(list.begin(), list.end(), identifier) == list.end()) list.push_back(identifier);
        return list;
    }();
    return patterns;
}

const std::vector<TDefaultModuleGroup>& DefaultModuleGroups() {
    // Each group gives its name, its remarks and its files; the file paths keep the
    // %CommonDelphiLibDir% placeholder as written.
    static const std::vector<TDefaultModuleGroup> groups{
        {"VCL-Basics",
         "Standard VCL forms and resources",
         {"%CommonDelphiLibDir%\\buttons.res", "%CommonDelphiLibDir%\\controls.res",
          "%CommonDelphiLibDir%\\extdlgs.res", "%CommonDelphiLibDir%\\filectrl.res"}},
        {"QuickReport",
         "QuickReport forms and resources",
         {"%CommonDelphiLibDir%\\qrprev.dfm", "%CommonDelphiLibDir%\\qrprgres.dfm",
          "%CommonDelphiLibDir%\\qrrpt30.res", "%CommonDelphiLibDir%\\qr2const.res"}},
    };
    return groups;
}

}  // namespace localizer
