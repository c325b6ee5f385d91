/*
 * Resolves a group name to its entries through two tables. tblModGrps maps a GroupName to a
 * GroupId, and tblModGrps2 holds one row per entry of a group. Both are refreshed before reading,
 * so rows that others changed are seen.
 */
#include "memory/TdatModuleGroups.h"

#include <strings.h>

#include "memory/DatabaseTables.h"
#include "memory/TdatCommon.h"

namespace localizer {

TdatModuleGroups::TdatModuleGroups(TdatCommon& common)
    : tblModGrps_(common.Database(), ModGrpsTable()), tblModGrps2_(common.Database(), ModGrps2Table()) {}

void TdatModuleGroups::BeforeLanguageReload() {
    tblModGrps_.Close();
    tblModGrps2_.Close();
}

void TdatModuleGroups::GetGroupFiles(const std::string& groupName, std::vector<std::string>& list) {
    // Cleared first, so an unknown group leaves the list empty.
    list.clear();
    tblModGrps_.Open();
    tblModGrps_.Refresh();
    if (!tblModGrps_.Locate({"GroupName"}, {groupName}, true)) return;
    const std::string groupId = tblModGrps_.FieldByName("GroupId").AsString();
    tblModGrps2_.Open();
    tblModGrps2_.Refresh();
    TField& id = tblModGrps2_.FieldByName("GroupId");
    TField& file = tblModGrps2_.FieldByName("File");
    // Every entry row is scanned and its GroupId compared with the found one, ignoring ASCII case,
    // so entries keep table order.
    for (tblModGrps2_.First(); !tblModGrps2_.Eof(); tblModGrps2_.Next())
        if (::strcasecmp(id.AsString().c_str(), groupId.c_str()) == 0) list.push_back(file.AsString());
}

}  // namespace localizer
