/*
 * Creates and checks the shared database at start-up. The constructor opens the connection, then
 * CheckTables walks the tables in a fixed order. For each table it creates what is missing and,
 * for a new table only, adds its first rows, all inside one TStoreWork that commits at the end. A
 * failed table step goes to the error handler and the next step runs. The fuzzy-index check
 * reports through ShowWarning instead. CreateDefaultModuleGroups runs last, outside any handler,
 * so its errors leave the constructor.
 */
#include "memory/TdatCommon.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>

#include "env/SystemCodePages.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "env/TextUtils.h"
#include "env/UniqueId.h"
#include "env/UserNotices.h"
#include "memory/DatabaseDefaults.h"
#include "memory/DatabaseLocation.h"
#include "memory/DatabaseTables.h"
#include "memory/EDatabaseError.h"
#include "memory/TZRTable.h"
#include "uilang/AbbreviatedLanguages.h"
#include "uilang/LocaleText.h"

namespace localizer {

TdatCommon::TdatCommon(ErrorHandler onError) : TdatCommon(localizer::DatabaseLocation(), std::move(onError)) {}

TdatCommon::TdatCommon(const std::string& directory, ErrorHandler onError)
    : directory_(directory),
      onError_(onError ? std::move(onError) : ErrorHandler(ShowWarning)),
      database_("_VorlaneTranslator", StoreLocationOf(directory)) {
    // The connection must be open before CheckTables touches the store. An error here is not
    // caught by CheckStep and leaves the constructor.
    OpenSession();
    CheckTables();
}

void TdatCommon::OpenSession() {
    // Only the default directory is created. Any other location is used as given. A failed
    // creation is ignored and Open still runs.
    if (directory_ == DefaultDatabaseDirectory()) {
        std::error_code ignored;
        std::filesystem::create_directories(directory_, ignored);
    }
    database_.Open();
}

void TdatCommon::CheckStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        onError_(e.what());
    }
}

// The check and what it adds form one unit of work, so two programs starting at once on a new
// database do not both create a table or add its first rows.
void TdatCommon::CheckTable(const TTableDef& table, const std::function<void()>& fill) {
    TStoreConnection& store = database_.Store();
    // Commit is reached only at the end, so an exception before it leaves this work uncommitted.
    TStoreWork work(store);
    if (!store.TableExists(table.Name)) {
        store.CreateTable(table);
        // Seed rows are added only right after creation, inside the same work. A table that exists
        // but is empty is not refilled.
        if (fill) fill();
    }
    if (!store.HasPrimaryIndex(table.Name)) store.AddIndex(table, table.PrimaryIndex());
    const std::vector<std::string> names = store.IndexNames(table.Name);
    for (const TIndexDef& index : table.Indexes) {
        // Names are compared ignoring case, so an index stored under other casing is not added a
        // second time.
        const bool present = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return ::strcasecmp(name.c_str(), index.Name.c_str()) == 0;
        });
        if (!present) store.AddIndex(table, index);
    }
    work.Commit();
}

void TdatCommon::CheckTables() {
    CheckStep([&] { CheckTable(LangListTable(), [&] { FillLangList(); }); });
    CheckStep([&] { CheckTable(StrIdxTable()); });
    // Called directly, not through CheckStep, because it reports its own failure as a warning.
    CheckFuzzyIndex();
    CheckStep([&] { CheckTable(TrnsHistTable()); });
    CheckStep([&] { CheckTable(HiLightTable(), [&] { AppendPatterns(HiLightTable(), DefaultHighlightPatterns()); }); });
    CheckStep([&] { CheckTable(ModGrpsTable()); });
    CheckStep([&] { CheckTable(ModGrps2Table()); });
    CheckStep([&] { CheckTable(tblIniTable()); });
    CheckStep([&] { CheckTable(HideTable(), [&] { AppendPatterns(HideTable(), DefaultHidePatterns()); }); });
    // Needs the ModGrps and ModGrps2 tables from the steps above.
    CreateDefaultModuleGroups();
}

// A store that cannot hold the trigram index works with exact matches only.
void TdatCommon::CheckFuzzyIndex() {
    try {
        database_.Store().CheckFuzzyIndex();
    } catch (const std::exception& e) {
        ShowWarning(Format(SExactMatchesOnly, {e.what()}));
    }
}

// One row per language of the locale table, as the language lists enumerate them.
void TdatCommon::FillLangList() {
    TZRTable languages(database_, LangListTable());
    languages.Open();
    ForEachAbbreviatedLanguage(SystemAnsiCodePage(), LocaleTextCopy::General, [&](LangID id, const std::string& abbreviation) {
        // Each language is appended and posted on its own. A failing Post aborts the fill and the
        // table's work, and CheckStep reports it.
        languages.Append();
        languages.FieldByName("LangId").SetAsInteger(static_cast<int32_t>(id));
        languages.FieldByName("Abbr").SetAsString(abbreviation);
        const auto text = [id](LocaleInfo type) { return TrimBlanks(LocaleText(id, type, LocaleTextCopy::General)); };
        languages.FieldByName("Language").SetAsString(text(LocaleInfo::LangName));
        languages.FieldByName("Country").SetAsString(text(LocaleInfo::CountryName));
        languages.Post();
    });
}

void TdatCommon::AppendPatterns(const TTableDef& table, const std::vector<std::string>& patterns) {
    TZRTable rows(database_, table);
    rows.Open();
    // Patterns are not checked for duplicates, because this runs only on a freshly created table.
    for (const std::string& pattern : patterns) {
        rows.Append();
        rows.FieldByName("PropertyName").SetAsString(pattern);
        rows.Post();
    }
}

void TdatCommon::CreateDefaultModuleGroups() {
    TZRTable groups(database_, ModGrpsTable());
    TZRTable files(database_, ModGrps2Table());
    groups.Open();
    files.Open();
    for (const TDefaultModuleGroup& group : DefaultModuleGroups()) {
        // One unit of work per group. When the name already exists, continue drops the work
        // without a commit, having written nothing.
        TStoreWork work(database_.Store());
        if (groups.Locate({"GroupName"}, {group.GroupName}, true)) continue;
        groups.Append();
        groups.FieldByName("GroupName").SetAsString(group.GroupName);
        groups.FieldByName("Remarks").SetAsString(group.Remarks);
        groups.FieldByName("GroupId").SetAsString(NewUniqueID());
        try {
            for (const std::string& file : group.Files) {
                files.Append();
                // The file rows take the group's new identifier from its unposted buffer.
                files.FieldByName("GroupId").SetValue(groups.FieldByName("GroupId").Value());
                files.FieldByName("File").SetAsString(file);
                files.Post();
            }
            // The group row is posted after its file rows, and both are committed together below.
            groups.Post();
        } catch (...) {
            files.Cancel();
            groups.Cancel();
            throw;
        }
        work.Commit();
    }
}

}  // namespace localizer
