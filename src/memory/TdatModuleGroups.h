#pragma once
// The module groups: named lists of file names, file masks and "<group>" references.
#include <string>
#include <vector>

#include "memory/TZRTable.h"

namespace localizer {

class TdatCommon;

class TdatModuleGroups {
public:
    explicit TdatModuleGroups(TdatCommon& common);
    TdatModuleGroups(const TdatModuleGroups&) = delete;
    TdatModuleGroups& operator=(const TdatModuleGroups&) = delete;

    // The entries of the group of that name (ignoring case) in table order; none for an unknown group.
    void GetGroupFiles(const std::string& groupName, std::vector<std::string>& list);

    void BeforeLanguageReload();

private:
    TZRTable tblModGrps_;
    TZRTable tblModGrps2_;
};

}  // namespace localizer
