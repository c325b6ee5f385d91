/*
 * Gives the module-group dialog an open, read-only table of the ModGrps rows and reads the current
 * row's GroupName, or an empty string when there are no rows.
 */
#include "memory/TSelectModuleGroup.h"

#include "memory/DatabaseTables.h"
#include "memory/TdatCommon.h"

namespace localizer {

TSelectModuleGroup::TSelectModuleGroup(TdatCommon& common) : tblModGrps_(common.Database(), ModGrpsTable()) {
    tblModGrps_.ReadOnly = true;
    tblModGrps_.Open();
}

std::string TSelectModuleGroup::GetSelectedGroupName() {
    return tblModGrps_.IsEmpty() ? std::string() : tblModGrps_.FieldByName("GroupName").AsString();
}

}  // namespace localizer
