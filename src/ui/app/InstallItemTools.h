#pragma once
// Connects the item editor, search, duplicate-shortcut check, spell checking and user-defined
// properties to the main window's hooks.
namespace localizer {

class TfrmTranslationPack;
struct TDataModules;

void InstallItemTools(TfrmTranslationPack& window, TDataModules& data);

}  // namespace localizer
