#pragma once
// The fixture projects of the check tests: copies of data/Clean (and data/Faulty over it) with
// German translations written through the project model, as the interactive program saves them.
#include <filesystem>
#include <string>
#include <vector>

#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer::testing {

struct TranslationRow {
    const char* Module;  // form file name, or "" for a resource string
    const char* Path;    // item path or resource-string name
    const char* Text;    // in code page 1252
    int32_t State;
};

// Everything translated, without faults.
inline const std::vector<TranslationRow>& CleanTranslations() {
    static const std::vector<TranslationRow> rows = {
        {"Main.dfm", "MainForm.Caption", "Laden", 1},
        {"Main.dfm", "NameLabel.Caption", "&Name:", 1},
        {"Main.dfm", "OpenButton.Caption", "\xD6&ffnen", 1},
        {"Main.dfm", "OptionsButton.Caption", "&Optionen...", 1},
        {"Main.dfm", "SaveButton.Caption", "&Speichern", 1},
        {"Main.dfm", "SearchButton.Caption", "S&uchen", 1},
        {"Main.dfm", "StatusLabel.Caption", "Bereit", 1},
        {"Main.dfm", "FileMenu.Caption", "&Datei", 1},
        {"Main.dfm", "OpenItem.Caption", "\xD6&ffnen...", 1},
        {"Main.dfm", "ExitItem.Caption", "&Beenden", 1},
        {"Main.dfm", "HelpMenu.Caption", "&Hilfe", 1},
        {"Options.dfm", "OptionsForm.Caption", "Optionen", 1},
        {"Options.dfm", "ConfirmBox.Caption", "&L\xF6schen best\xE4tigen", 1},
        {"Options.dfm", "OkButton.Caption", "OK", 1},
        {"", "Main_SOrderNotFound", "Bestellung %d wurde nicht gefunden.", 1},
        {"", "Main_SCopied", "Nach %1:s kopiert: %0:s", 1},
        {"", "Main_SLoading", "Wird geladen...", 1},
        {"", "Main_SDeleted", "%d Bestellungen gel\xF6scht (%.1f%%)", 1},
    };
    return rows;
}

// The clean translations with one fault of each kind in place of some of them.
inline std::vector<TranslationRow> FaultyTranslations() {
    const std::vector<TranslationRow> faults = {
        {"Main.dfm", "OptionsButton.Caption", "Optio&nen...", 1},  // N as in "&Name:" beside it
        {"Main.dfm", "SearchButton.Caption", "Suchen", 1},         // accelerator lost
        {"Main.dfm", "HelpMenu.Caption", "&Dokumentation", 1},     // D as in "&Datei" on the menu bar
        {"Main.dfm", "StatusLabel.Caption", "Ready", 0},           // untranslated
        {"Options.dfm", "ConfirmBox.Caption", "&L?schen best?tigen", 1},
        {"", "Main_SOrderNotFound", "Bestellung %s wurde nicht gefunden.", 1},
        {"", "Main_SCopied", "Nach %s kopiert", 1},
        {"", "Main_SLoading", "Wird geladen", 1},
        {"", "Main_SDeleted", "%d Bestellungen gel\xC3\xB6scht (%.1f%%)", 1},  // UTF-8
    };
    std::vector<TranslationRow> rows = CleanTranslations();
    for (const TranslationRow& fault : faults)
        for (TranslationRow& row : rows)
            if (std::string(row.Path) == fault.Path) row = fault;
    return rows;
}

// Sets the rows and saves the language's translation files.
inline void WriteTranslations(const std::string& projectFile, const std::vector<TranslationRow>& rows,
                              LangID language = kGerman) {
    TProjectData project;
    project.Open(projectFile, true);
    TLanguageSession session(project);
    session.Open(language, TLanguageAccess::laEdit, TModuleLoading::mlAll);
    for (const TranslationRow& row : rows) {
        if (*row.Module) {
            TCHValue* value = project.FindModule(row.Module)->Root->FindValue(row.Path);
            value->SetTranslation(row.Text);
            value->SetState(row.State);
        } else {
            TResourceStrListItem* item = project.ResourceStrings.FindItem(0, row.Path);
            item->SetTranslation(row.Text);
            item->SetState(row.State);
        }
    }
    session.Save();
}

// A copy of the clean fixture (with the faulty one's files over it when asked) and its
// translations; returns the project file.
inline std::string ShopProject(const TempDir& dir, bool faulty) {
    const std::filesystem::path data(LOCALIZER_SOURCE_DIR "/tests/check/data");
    const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(data / "Clean", dir.Path(), options);
    if (faulty) std::filesystem::copy(data / "Faulty", dir.Path(), options);
    const std::string project = dir.File("Shop.dpr");
    WriteTranslations(project, faulty ? FaultyTranslations() : CleanTranslations());
    return project;
}

}  // namespace localizer::testing
