#pragma once
// "&Look for Duplicate Shortcuts": one information box per repeated accelerator letter of the
// current form in the current language.
namespace localizer {

class TfrmTranslationPack;

void LookForDuplicateShortcutsCommand(TfrmTranslationPack& window);

}  // namespace localizer
