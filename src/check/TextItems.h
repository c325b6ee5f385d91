#pragma once
// The translatable texts of an open project with their translations of the loaded language:
// the string properties of every form and the resource strings, grouped by the file they come from.
#include <cstdint>
#include <string>
#include <vector>

namespace localizer {

class TModuleHelper;
class TProjectData;

// The code pages of the texts: originals in the system's ANSI code page, translations in the
// language's.
struct TTextCodePages {
    unsigned Original = 1252;
    unsigned Translation = 1252;
};

struct TTextItem {
    std::string Path;         // item path, or the resource string's name
    std::string Property;     // the last part of a form item's path ("Caption"); empty for resource strings
    std::string Original;     // readable text in the system ANSI code page
    std::string Translation;  // readable text in the language's ANSI code page
    int32_t State = 0;
    bool ResourceString = false;
};

struct TTextModule {
    std::string FileName;     // as the project holds it: the form file, or the .drc file
    std::string DisplayName;  // the file as the reports show it (DisplayProjectFile)
    std::vector<TTextItem> Items;
};

// The forms in the project's order, then the resource strings (identifier above 0, in their
// storage form decoded) when there are any.
std::vector<TTextModule> CollectTextModules(TProjectData& project);
// The string properties of a loaded form, and the resource strings, as CollectTextModules lists them.
TTextModule FormTextModule(TModuleHelper& module);
// The same with the file's display name already known (it is resolved on the file system).
TTextModule FormTextModule(TModuleHelper& module, std::string displayName);
TTextModule ResourceStringTextModule(TProjectData& project);

// True when the item's state is translated or unclear.
bool HasTranslation(const TTextItem& item);

}  // namespace localizer
