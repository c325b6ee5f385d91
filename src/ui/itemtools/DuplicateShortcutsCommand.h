#pragma once
// "&Look for Duplicate Shortcuts": one information box per repeated accelerator letter of the
// current form in the current language.
namespace localizer {

class TItemView;

void LookForDuplicateShortcutsCommand(TItemView& view);

}  // namespace localizer
