/*
 * Keeps a stack, in a function-local static, of the cursor and hint that were showing before each
 * PushBusy; PopBusy restores the top entry.
 */
#include "env/Busy.h"

#include <array>
#include <string>

#include "env/Application.h"

namespace localizer {
namespace {

struct BusyEntry {
    TCursor cursor;
    std::string hint;
};

struct BusyStack {
    std::array<BusyEntry, 128> entries;
    size_t count = 0;
};

BusyStack& Stack() {
    static BusyStack stack;
    return stack;
}

}  // namespace

void PushBusy(std::string_view hint) {
    BusyStack& stack = Stack();
    // A push beyond 128 entries saves nothing and changes neither the cursor nor the hint.
    if (stack.count >= stack.entries.size()) return;
    Application& application = TheApplication();
    stack.entries[stack.count++] = {application.Cursor(), application.Hint()};
    application.SetCursor(crHourGlass);
    application.SetHint(hint);
}

void PopBusy() {
    BusyStack& stack = Stack();
    Application& application = TheApplication();
    // A pop with nothing stacked resets the cursor but leaves the hint as it is.
    if (stack.count == 0) {
        application.SetCursor(crDefault);
        return;
    }
    BusyEntry& top = stack.entries[--stack.count];
    application.SetCursor(top.cursor);
    application.SetHint(top.hint);
    // Releases the saved text, so the free slot holds no string.
    top.hint.clear();
}

}  // namespace localizer
