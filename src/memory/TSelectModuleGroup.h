#pragma once
// The module-group selection dialog TSelectModuleGroupForm ("Select Module Group"): its data
// side, a read-only table of the groups, and the interface the "Add Module Group..." command
// uses, which the front end provides.
#include <string>

#include "memory/TZRTable.h"

namespace localizer {

class TdatCommon;

class ISelectModuleGroupDialog {
public:
    virtual ~ISelectModuleGroupDialog() = default;
    // Shows the dialog modally; true when it ended with OK (or a double click on a group).
    virtual bool Execute() = 0;
    virtual std::string GetSelectedGroupName() = 0;
};

class TSelectModuleGroup {
public:
    // Opens its own read-only table on ModGrps.
    explicit TSelectModuleGroup(TdatCommon& common);

    // The grid's rows: columns GroupName ("Group Name") and Remarks.
    TZRTable& Groups() { return tblModGrps_; }
    // The GroupName of the current row; empty when there are no groups.
    std::string GetSelectedGroupName();

private:
    TZRTable tblModGrps_;
};

}  // namespace localizer
