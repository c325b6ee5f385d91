#pragma once
// The data modules of the interactive program, created in their order on one database.
#include <memory>
#include <string>
#include <vector>

#include "memory/TdatCommon.h"
#include "memory/TdatDictionaryEdit.h"
#include "memory/TdatHighLighting.h"
#include "memory/TdatModuleGroups.h"
#include "memory/TdatSettings.h"
#include "memory/TdatTranslationHistory.h"

namespace localizer {

class TZRLCFormReloader;

struct TDataModules {
    // On the configured database; errors of the start-up check go to the error box.
    TDataModules();
    // On the database in a given directory (tests).
    explicit TDataModules(const std::string& directory);

    TdatCommon Common;
    TdatTranslationHistory TranslationHistory{Common};
    TdatHighLighting HighLighting{Common};
    TdatModuleGroups ModuleGroups{Common};
    TdatSettings Settings{Common};
    TdatDictionaryEdit DictionaryEdit{Common, TranslationHistory};
    ~TDataModules();

private:
    // Close and reopen the tables around an interface-language reload, database module first.
    void CreateReloaders();
    std::vector<std::unique_ptr<TZRLCFormReloader>> reloaders_;
};

}  // namespace localizer
