#pragma once
// Find, Replace and Search again over the item grid of the main window.
namespace localizer {

class TItemView;

void FindCommand(TItemView& view);
void ReplaceCommand(TItemView& view);
void SearchAgainCommand(TItemView& view);
bool HasSearchText();

// The steps the commands run with the stored settings.
void RunFindStep(TItemView& view);
void RunReplaceStep(TItemView& view);

}  // namespace localizer
