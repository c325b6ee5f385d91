#pragma once
// The busy cursor and progress text of long operations, on a stack of up to 128 entries.
#include <string_view>

namespace localizer {

// Saves cursor and hint, then shows the hourglass and the hint; ignored when 128 are stacked.
void PushBusy(std::string_view hint);
// Restores the cursor and hint saved last; with nothing stacked, sets the default cursor.
void PopBusy();

// PushBusy for the lifetime of the object.
class BusyScope {
public:
    explicit BusyScope(std::string_view hint) { PushBusy(hint); }
    ~BusyScope() { PopBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace localizer
