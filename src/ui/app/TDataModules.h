#pragma once
// The data modules of the interactive program, created in their order on one database.
#include <string>

#include "memory/TdatCommon.h"
#include "memory/TdatDictionaryEdit.h"
#include "memory/TdatHighLighting.h"
#include "memory/TdatModuleGroups.h"
#include "memory/TdatSettings.h"
#include "memory/TdatTranslationHistory.h"

namespace localizer {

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
};

}  // namespace localizer
