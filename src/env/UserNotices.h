#pragma once
// Warnings for the user. The console default writes them to standard error; the
// interactive program installs a handler that shows a warning box with an OK button.
#include <functional>
#include <string>

namespace localizer {

using WarningHandler = std::function<void(const std::string& message)>;

// Returns the handler in place before; an empty handler restores the default.
WarningHandler SetWarningHandler(WarningHandler handler);
void ShowWarning(const std::string& message);

}  // namespace localizer
