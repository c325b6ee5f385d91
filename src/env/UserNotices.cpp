/*
 * Keeps one replaceable warning handler for the process and sends each warning to it, or to
 * standard error when no handler is set.
 */
#include "env/UserNotices.h"

#include <iostream>

namespace localizer {
namespace {

WarningHandler& CurrentHandler() {
    // The handler starts empty, which selects the standard error default.
    static WarningHandler handler;
    return handler;
}

}  // namespace

WarningHandler SetWarningHandler(WarningHandler handler) {
    // The old handler is moved out before the new one is stored, so it can be returned to the
    // caller.
    WarningHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void ShowWarning(const std::string& message) {
    // An empty std::function tests false, so the default is used.
    if (const WarningHandler& handler = CurrentHandler()) handler(message);
    else std::cerr << message << std::endl;
}

}  // namespace localizer
