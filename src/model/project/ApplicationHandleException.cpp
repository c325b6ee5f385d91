/*
 * Routes model errors to one replaceable handler that is shared by the whole process, with a
 * warning as the fallback.
 */
#include "model/project/ApplicationHandleException.h"

#include <utility>

#include "env/UserNotices.h"

namespace localizer {
namespace {

ExceptionHandler& CurrentHandler() {
    // The function-local static exists from its first use on, whichever caller comes first.
    static ExceptionHandler handler;
    return handler;
}

}  // namespace

ExceptionHandler SetApplicationExceptionHandler(ExceptionHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ApplicationHandleException(const std::exception& error) {
    if (CurrentHandler()) CurrentHandler()(error);
    else ShowWarning(error.what());
}

}  // namespace localizer
