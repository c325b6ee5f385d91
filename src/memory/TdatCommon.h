#pragma once
// The shared database's data module: its connection "_VorlaneTranslator" and the start-up check
// that creates what is missing (tables, keys, indexes, default rows).
#include <functional>
#include <string>
#include <vector>

#include "memory/TZRDatabase.h"

namespace localizer {

inline constexpr const char* SExactMatchesOnly =
    "The translation memory offers exact matches only; it cannot hold the index of fuzzy matches: %s";

class TdatCommon {
public:
    // Receives the message of a failed step of the start-up check.
    using ErrorHandler = std::function<void(const std::string& message)>;

    // Connects to the database at DatabaseLocation() (the default directory is created on
    // first use) and runs CheckTables. Raises EDBEngineError
    // "Cannot open database "<file>": <reason>" when the database cannot be opened, and the
    // server store's messages for a server that cannot be reached or refuses the login.
    // Errors of single steps of the check go to onError (default: ShowWarning).
    explicit TdatCommon(ErrorHandler onError = {});
    // The same on the database in a given directory or on a given server connection.
    explicit TdatCommon(const std::string& location, ErrorHandler onError = {});
    TdatCommon(const TdatCommon&) = delete;
    TdatCommon& operator=(const TdatCommon&) = delete;

    TZRDatabase& Database() { return database_; }
    // The directory or the server connection.
    const std::string& DatabaseDirectory() const { return directory_; }

    void OpenSession();
    // Each table in turn: created when missing (HiLight, Hide and LangList with their first
    // rows), then its primary and secondary indexes added when missing. A failed step is
    // reported and the next one runs; CreateDefaultModuleGroups comes last and raises.
    void CheckTables();
    // Creates the memory's trigram index where it is missing; a store that cannot hold it is
    // reported with SExactMatchesOnly through ShowWarning (not an error: the memory works on).
    void CheckFuzzyIndex();
    // Adds each default module group no group of that name (ignoring case) exists for.
    void CreateDefaultModuleGroups();

    // Around a user-interface language reload.
    void BeforeLanguageReload() { database_.Close(); }
    void AfterLanguageReload() { OpenSession(); }

private:
    void CheckStep(const std::function<void()>& step);
    void CheckTable(const TTableDef& table, const std::function<void()>& fill = {});
    void FillLangList();
    void AppendPatterns(const TTableDef& table, const std::vector<std::string>& patterns);

    std::string directory_;
    ErrorHandler onError_;
    TZRDatabase database_;
};

}  // namespace localizer
