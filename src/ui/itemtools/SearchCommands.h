#pragma once
// Find, Replace and Search again over the item grid of the main window.
namespace localizer {

class TfrmTranslationPack;

void FindCommand(TfrmTranslationPack& window);
void ReplaceCommand(TfrmTranslationPack& window);
void SearchAgainCommand(TfrmTranslationPack& window);
bool HasSearchText();

// The steps the commands run with the stored settings.
void RunFindStep(TfrmTranslationPack& window);
void RunReplaceStep(TfrmTranslationPack& window);

}  // namespace localizer
