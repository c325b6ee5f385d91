#pragma once
// Connects the main window's commands to the windows on the shared database: the dictionary
// editor, the configuration dialog, the module-group selection and auto-translation.
namespace localizer {

struct TDataModules;
class TfrmTranslationPack;

void InstallDatabaseWindows(TfrmTranslationPack& window, TDataModules& data);

}  // namespace localizer
