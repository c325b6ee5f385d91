#pragma once
// The pages of the main window.
namespace localizer {

enum class TMainPage { Overview, Forms, ResourceStrings, CustomResources, Version };

}  // namespace localizer
