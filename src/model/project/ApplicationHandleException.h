#pragma once
// The application's exception handler: the model's operations whose errors are "shown by the
// application's exception handler" (ItemPaths, LoadUserDefined, AddUserDefined) pass them here and
// go on. The default shows the message as a warning (ShowWarning); a front end may install its own.
#include <exception>
#include <functional>

namespace localizer {

using ExceptionHandler = std::function<void(const std::exception& error)>;

// Returns the handler in place before; an empty handler restores the default.
ExceptionHandler SetApplicationExceptionHandler(ExceptionHandler handler);
void ApplicationHandleException(const std::exception& error);

}  // namespace localizer
