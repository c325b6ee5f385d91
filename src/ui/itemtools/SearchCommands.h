#pragma once
// Find, Replace and Search again over the items of the project: the properties of every form and
// every resource string of the language being translated, as the pages' filters show them.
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
