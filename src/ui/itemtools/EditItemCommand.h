#pragma once
// "Edit in Dialog": the item editor on the current row of the Forms, Resource Strings or Version
// Resource page; "OK" stores the translation as if typed into the grid.
#include <functional>

namespace localizer {

class TItemView;
class TItemEditorForm;

// prepare connects the editor's spelling and auto-translation before it is filled.
void EditItemCommand(TItemView& view, const std::function<void(TItemEditorForm&)>& prepare);

}  // namespace localizer
