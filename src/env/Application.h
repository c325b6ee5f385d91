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

// Shows a hint for the lifetime of the object and restores the previous one afterwards.
class HintScope {
public:
    explicit HintScope(std::string_view hint) : saved_(TheApplication().Hint()) { TheApplication().SetHint(hint); }
    ~HintScope() { TheApplication().SetHint(saved_); }
    HintScope(const HintScope&) = delete;
    HintScope& operator=(const HintScope&) = delete;

private:
    std::string saved_;
};

}  // namespace localizer
