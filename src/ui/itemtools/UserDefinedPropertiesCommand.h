#pragma once
// "User Defined Properties...": the list dialog for the current form; a change refills the grid.
namespace localizer {

class TItemView;

void UserDefinedPropertiesCommand(TItemView& view);

}  // namespace localizer
