#pragma once
// The tables the configuration dialog edits, on a connection of its own ("___Config") whose
// transaction spans the dialog: the highlight and hide lists and the module groups with the
// files of the current group.
#include "memory/TZRDatabase.h"
#include "memory/TZRTable.h"

namespace localizer {

class TdatCommon;

class TdatConfig {
public:
    explicit TdatConfig(TdatCommon& common);
    TdatConfig(const TdatConfig&) = delete;
    TdatConfig& operator=(const TdatConfig&) = delete;

    // Connects, starts the transaction and opens the four tables.
    void OpenConfig();
    // Posts what is pending, then commits the open transaction.
    void CommitConfig();
    // Drops what is pending, then rolls the open transaction back.
    void CancelConfig();
    // Each first posts what is pending in the group tables.
    void NewGroup();
    void ModifyGroup();
    // Removes the group row only; its file rows stay.
    void DeleteGroup();

    // The "Defaults" buttons: append each default pattern not present yet (ignoring case).
    void AddDefaultHighlightPatterns();
    void AddDefaultHidePatterns();

    TZRDatabase& Database() { return database_; }

private:
    void PostGroups();

    TZRDatabase database_;

public:
    TZRTable tblHiLight;
    TZRTable tblHide;
    TZRTable tblModGrps;
    TZRTable tblModGrps2;  // the files of the current tblModGrps row
};

}  // namespace localizer
