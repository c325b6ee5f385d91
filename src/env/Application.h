#pragma once
// The process-wide application state that long operations show: the screen cursor and the
// application hint (the progress text). A front end binds the two callbacks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace localizer {

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;

class Application {
public:
    const std::string& Hint() const { return hint_; }
    // Fires OnHint only when the text changes.
    void SetHint(std::string_view hint);
    TCursor Cursor() const { return cursor_; }
    // Fires OnCursorChange only when the value changes.
    void SetCursor(TCursor cursor);

    std::function<void(const std::string& hint)> OnHint;
    std::function<void(TCursor cursor)> OnCursorChange;

private:
    std::string hint_;
    TCursor cursor_ = crDefault;
};

Application& TheApplication();

}  // namespace localizer
