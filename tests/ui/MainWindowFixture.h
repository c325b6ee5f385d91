#pragma once
// A main window on a fresh copy of the demo project, with its own settings, database and
// scripted questions.
#include <filesystem>
#include <memory>
#include <string>

#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedQuestions.h"
#include "tests/support/TestEnvironment.h"
#include "ui/shared/TDataModules.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/pages/TItemPage.h"

namespace localizer::testing {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(LOCALIZER_SOURCE_DIR "/examples/DemoApp", ProjectDir(),
                              std::filesystem::copy_options::recursive);
        data = std::make_unique<TDataModules>(DatabaseLocation());
        window = std::make_unique<TfrmTranslationPack>(*data);
    }
    void TearDown() override {
        window.reset();
        data.reset();
    }

    // The database directory, or a server connection.
    virtual std::string DatabaseLocation() {
        std::filesystem::create_directories(registry.Dir().File("db"));
        return registry.Dir().File("db");
    }
    std::string ProjectDir() const { return registry.Dir().File("DemoApp"); }
    std::string ProjectFile() const { return ProjectDir() + "/DemoApp.dpr"; }
    std::string InProject(const std::string& name) const { return ProjectDir() + "/" + name; }
    void Open() { window->OpenProject(ProjectFile()); }
    // Shows the window and waits until it has the keyboard, as keys typed in a test need.
    bool ShowActive() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    // Types a translation into the editable cell of a shown row, as the grid's editor does.
    bool Type(TZRStringGrid& grid, int row, const QString& text) {
        return grid.Type(static_cast<size_t>(row), text);
    }
    // The first shown row whose first (or given) column holds the text; -1 when none.
    static int FindRow(TZRStringGrid& grid, const std::string& text, size_t column = 0) {
        for (size_t row = 0; row < grid.RowCount(); ++row)
            if (grid.Cell(row, static_cast<int>(column)) == text) return static_cast<int>(row);
        return -1;
    }
    std::string Module(const std::string& name) const {
        for (const TModuleListEntry& entry : window->Project().Modules())
            if (entry.Path.ends_with(name)) return entry.Path;
        return {};
    }

    ScopedRegistry registry;
    ScriptedQuestions questions;
    std::unique_ptr<TDataModules> data;
    std::unique_ptr<TfrmTranslationPack> window;
};

}  // namespace localizer::testing
