/*
 * Backs the configuration dialog through its own connection at the common database's location.
 * OpenConfig starts one transaction that holds every edit until CommitConfig posts the pending
 * buffers and commits, or CancelConfig cancels them and rolls back. The group-files table follows
 * the current group row through a master link on GroupId.
 */
#include "memory/TdatConfig.h"

#include <string>
#include <vector>

#include "env/UniqueId.h"
#include "memory/DatabaseDefaults.h"
#include "memory/DatabaseTables.h"
#include "memory/TdatCommon.h"

namespace localizer {
namespace {

void AddMissingPatterns(TZRTable& table, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        // The search ignores case. A match moves the cursor to that row and skips the pattern.
        if (table.Locate({"PropertyName"}, {pattern}, true)) continue;
        table.Append();
        table.FieldByName("PropertyName").SetAsString(pattern);
        // Each Post lands in the dialog's open transaction, so CancelConfig undoes it.
        table.Post();
    }
}

}  // namespace

// database_ is declared before the tables, so it exists when they bind to it.
TdatConfig::TdatConfig(TdatCommon& common)
    : database_("___Config", common.Database().Location()),
      tblHiLight(database_, HiLightTable()),
      tblHide(database_, HideTable()),
      tblModGrps(database_, ModGrpsTable()),
      tblModGrps2(database_, ModGrps2Table()) {
    // File rows appended later take the current group's GroupId through this link.
    tblModGrps2.SetMasterLink(&tblModGrps, {"GroupId"});
    // Every new group row gets a fresh identifier before the user edits it.
    tblModGrps.OnNewRecord = [](TZRTable& groups) { groups.FieldByName("GroupId").SetAsString(NewUniqueID()); };
}

void TdatConfig::OpenConfig() {
    database_.Open();
    database_.StartTransaction();
    tblHiLight.Open();
    tblHide.Open();
    tblModGrps.Open();
    tblModGrps2.Open();
}

// What the grids and edits left pending is posted too, so an entry typed last is not lost.
void TdatConfig::CommitConfig() {
    // File rows are posted before the group row.
    PostGroups();
    tblHiLight.CheckBrowseMode();
    tblHide.CheckBrowseMode();
    if (database_.InTransaction()) database_.Commit();
}

void TdatConfig::CancelConfig() {
    tblModGrps2.Cancel();
    tblModGrps.Cancel();
    tblHiLight.Cancel();
    tblHide.Cancel();
    if (database_.InTransaction()) database_.Rollback();
}

void TdatConfig::PostGroups() {
    tblModGrps2.CheckBrowseMode();
    tblModGrps.CheckBrowseMode();
}

void TdatConfig::NewGroup() {
    // Pending edits are posted first. If that Post raises, no new row is started.
    PostGroups();
    tblModGrps.Append();
}

void TdatConfig::ModifyGroup() {
    PostGroups();
    tblModGrps.Edit();
}

void TdatConfig::DeleteGroup() {
    PostGroups();
    tblModGrps.Delete();
}

void TdatConfig::AddDefaultHighlightPatterns() { AddMissingPatterns(tblHiLight, DefaultHighlightPatterns()); }

void TdatConfig::AddDefaultHidePatterns() { AddMissingPatterns(tblHide, DefaultHidePatterns()); }

}  // namespace localizer
