#pragma once
// "Spelling" (the current item) and "S&pelling (All)..." (every translated item of the page).
namespace localizer {

class TfrmTranslationPack;
class TSpellCheckerModule;

void SpellCheckItemCommand(TfrmTranslationPack& window, TSpellCheckerModule& module);
void SpellCheckAllCommand(TfrmTranslationPack& window, TSpellCheckerModule& module);

}  // namespace localizer
