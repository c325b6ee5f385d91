/*
 * Keeps the hint and cursor of TheApplication and calls the bound callback only when a value
 * really changes.
 */
#include "env/Application.h"

namespace localizer {

void Application::SetHint(std::string_view hint) {
    if (hint == hint_) return;
    hint_ = hint;
    if (OnHint) OnHint(hint_);
}

void Application::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (OnCursorChange) OnCursorChange(cursor_);
}

// A function-local static, so there is one instance for the whole process, created on first use.
Application& TheApplication() {
    static Application application;
    return application;
}

}  // namespace localizer
