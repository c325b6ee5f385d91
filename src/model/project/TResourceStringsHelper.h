#pragma once
// The project's resource strings, read from the .drc file the compiler writes.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/project/TResourceStrListItem.h"

namespace localizer {

class TProjectData;

class TResourceStringsHelper {
public:
    explicit TResourceStringsHelper(TProjectData* project) : project_(project) {}

    void Clear();
    // Reads a .drc file and sorts the items by name.
    void LoadFromFile(const std::string& fileName);
    // Clears, then reads the project's .drc file when there is one; a reading error carries the
    // file name. Returns the file's modification date, 0 when there is none.
    double LoadForProject(const std::string& projectFileName);
    // Takes the texts of another .drc file over as translations of the strings of the same name.
    void ImportTranslations(const std::string& fileName);
    TResourceStrListItem& AddItem(int32_t identifier, const std::string& name);
    // By name ignoring case when the name is given, else by identifier.
    TResourceStrListItem* FindItem(int32_t identifier, const std::string& name);
    // The position of the first item of the name, ignoring case.
    std::optional<size_t> IndexOf(const std::string& name) const;
    // By name, ignoring case; equal names keep their order.
    void Sort();

    size_t Count() const { return items_.size(); }
    TResourceStrListItem& Item(size_t index) { return *items_.at(index); }
    const TResourceStrListItem& Item(size_t index) const { return *items_.at(index); }
    TProjectData* Project() const { return project_; }

private:
    void ReadDrcText(const std::string& text);

    void IndexNames();

    std::vector<std::unique_ptr<TResourceStrListItem>> items_;
    std::unordered_map<std::string, size_t> byName_;  // the first item of each name, in upper case
    TProjectData* project_;
};

}  // namespace localizer
