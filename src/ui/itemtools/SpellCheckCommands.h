#pragma once
// "Spelling" (the current item) and "S&pelling (All)..." (every translated item of the page).
namespace localizer {

class TItemView;
class TSpellCheckerModule;

void SpellCheckItemCommand(TItemView& view, TSpellCheckerModule& module);
void SpellCheckAllCommand(TItemView& view, TSpellCheckerModule& module);

}  // namespace localizer
