/*
 * Tests the busy stack: PushBusy, PopBusy and BusyScope, acting on the hint and cursor of the
 * shared application object. SetUp saves the OnHint and OnCursorChange handlers and replaces them
 * with recorders. It then sets the hint "ready" and the default cursor and clears the recordings,
 * so only the test's own changes are seen. TearDown clears the hint and puts the saved handlers
 * back, leaving the shared object as it was found.
 */
#include "env/Busy.h"

#include <gtest/gtest.h>

#include <vector>

#include "env/Application.h"

namespace localizer {
namespace {

class BusyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application& app = TheApplication();
        // TheApplication is one object shared by every test, so its handlers are saved here and
        // restored in TearDown.
        savedHint_ = app.OnHint;
        savedCursor_ = app.OnCursorChange;
        app.OnHint = [this](const std::string& hint) { hints_.push_back(hint); };
        app.OnCursorChange = [this](TCursor cursor) { cursors_.push_back(cursor); };
        app.SetHint("ready");
        app.SetCursor(crDefault);
        // The recordings are cleared after the baseline, so "ready" and crDefault from SetUp are
        // not counted.
        hints_.clear();
        cursors_.clear();
    }
    void TearDown() override {
        Application& app = TheApplication();
        app.SetHint("");
        app.OnHint = savedHint_;
        app.OnCursorChange = savedCursor_;
    }

    std::vector<std::string> hints_;
    std::vector<TCursor> cursors_;

private:
    std::function<void(const std::string&)> savedHint_;
    std::function<void(TCursor)> savedCursor_;
};

TEST_F(BusyTest, PushShowsHourglassAndHintPopRestores) {
    Application& app = TheApplication();
    PushBusy("Generating...");
    EXPECT_EQ(app.Cursor(), crHourGlass);
    EXPECT_EQ(app.Hint(), "Generating...");
    PushBusy("Writing");
    PopBusy();
    EXPECT_EQ(app.Hint(), "Generating...");
    EXPECT_EQ(app.Cursor(), crHourGlass);
    PopBusy();
    EXPECT_EQ(app.Hint(), "ready");
    EXPECT_EQ(app.Cursor(), crDefault);
    // Every hint set is recorded, including the return to "Generating...". Only two cursor entries
    // appear because pushing over an hourglass reports nothing.
    EXPECT_EQ(hints_, (std::vector<std::string>{"Generating...", "Writing", "Generating...", "ready"}));
    EXPECT_EQ(cursors_, (std::vector<TCursor>{crHourGlass, crDefault}));  // only changes are reported
}

// The stack holds 128 entries. The 129th push is dropped, so the hint stays "128", and 127 pops
// then show 127 down to 1. The 128th pop empties the stack and brings back "ready" and the default
// cursor.
TEST_F(BusyTest, The129thPushIsIgnoredButEveryPopPops) {
    Application& app = TheApplication();
    for (int i = 1; i <= 129; ++i) PushBusy(std::to_string(i));
    EXPECT_EQ(app.Hint(), "128");
    for (int i = 127; i >= 1; --i) {
        PopBusy();
        EXPECT_EQ(app.Hint(), std::to_string(i));
    }
    PopBusy();
    EXPECT_EQ(app.Hint(), "ready");
    EXPECT_EQ(app.Cursor(), crDefault);
}

// A pop with nothing pushed still resets the cursor and leaves the hint as it was.
TEST_F(BusyTest, PopOnEmptyStackSetsTheDefaultCursor) {
    Application& app = TheApplication();
    app.SetCursor(crHourGlass);
    PopBusy();
    EXPECT_EQ(app.Cursor(), crDefault);
    EXPECT_EQ(app.Hint(), "ready");
}

// The destructor of BusyScope pops while the exception unwinds.
TEST_F(BusyTest, ScopePopsAlsoOnException) {
    try {
        BusyScope busy("Importing");
        EXPECT_EQ(TheApplication().Hint(), "Importing");
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TheApplication().Hint(), "ready");
    EXPECT_EQ(TheApplication().Cursor(), crDefault);
}

}  // namespace
}  // namespace localizer
