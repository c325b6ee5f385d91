/*
 * Tests TTranslationUnits on units collected from the demo project with German open. It covers
 * their order and counting, progress totals and rounding, and the change list that TakeChanges
 * drains. It also covers restoring resource-string states with Apply and the circular
 * NextUnfinished search. The fixture copies the project, opens it and the language, and collects
 * once, so each test starts with every unit as read from the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TTranslationUnits.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

using testing::kGerman;

class TTranslationUnitsTest : public ::testing::Test {
protected:
    TTranslationUnitsTest() {
        fs::copy(fs::path(LOCALIZER_SOURCE_DIR) / "examples" / "DemoApp", dir_.Path(), fs::copy_options::recursive);
        project_.Open(dir_.File("DemoApp.dpr"), true);
        session_.Open(kGerman);
        units_.Collect(session_, {}, 1252);
    }

    size_t UnitOf(const std::string& module, const std::string& path) {
        // Find looks up a form property by module and path and returns its index. A missing one
        // throws, so the test stops with the path.
        const auto unit = units_.Find({TUnitKind::ukFormProperty, module, path});
        if (!unit) throw std::runtime_error("no unit " + path);
        return *unit;
    }
    TCHValue& Value(size_t unit) { return *units_.Unit(unit).Value; }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TProjectData project_;
    TLanguageSession session_{project_};
    TTranslationUnits units_;
};

TEST_F(TTranslationUnitsTest, ListsFormStringsInModuleOrderThenResourceStringsAndCountsOnlyTextsWithLetters) {
    ASSERT_GT(units_.Count(), 0u);
    // Forms first, in the project's order, then the other kinds in theirs.
    size_t lastModule = 0;
    TUnitKind lastKind = TUnitKind::ukFormProperty;
    for (const TTranslationUnit& unit : units_.Units()) {
        EXPECT_GE(static_cast<int>(unit.Name.Kind), static_cast<int>(lastKind));
        lastKind = unit.Name.Kind;
        if (unit.Name.Kind != TUnitKind::ukFormProperty) {
            EXPECT_EQ(unit.Value, nullptr);
            continue;
        }
        size_t module = 0;
        while (project_.Modules()[module].Path != unit.Name.Module) ++module;
        EXPECT_GE(module, lastModule);
        lastModule = module;
        EXPECT_EQ(PropertyClassOf(unit.Value->PropType), TPropertyClass::pcString) << unit.Name.Path;
        // A unit is counted exactly when the original has an ASCII letter, so captions of digits
        // or symbols only stay out of the progress.
        const bool letters = unit.Value->Original().find_first_of(
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos;
        EXPECT_EQ(unit.Counted, letters) << unit.Name.Path << " " << unit.Value->Original();
    }
    const TTranslationProgress all = units_.Progress();
    size_t fromModules = 0;
    const auto progresses = units_.ModuleProgresses();
    for (const TModuleListEntry& entry : project_.Modules()) {
        const TTranslationProgress one = units_.ModuleProgress(entry.Path);
        fromModules += one.Total;
        const auto together = progresses.find(entry.Path);
        // ModuleProgresses lists a module only when it has counted units, with the same figures as
        // ModuleProgress.
        ASSERT_EQ(together != progresses.end(), one.Total > 0) << entry.Path;
        if (one.Total == 0) continue;
        EXPECT_EQ(together->second.Total, one.Total) << entry.Path;
        EXPECT_EQ(together->second.Done, one.Done) << entry.Path;
        EXPECT_EQ(together->second.Unclear, one.Unclear) << entry.Path;
    }
    EXPECT_EQ(progresses.size(), static_cast<size_t>(std::count_if(project_.Modules().begin(), project_.Modules().end(),
        [&](const TModuleListEntry& entry) { return units_.ModuleProgress(entry.Path).Total > 0; })));
    size_t strings = 0;
    for (const TTranslationUnit& unit : units_.Units())
        strings += unit.Name.Kind == TUnitKind::ukResourceString && unit.Counted;
    EXPECT_GT(strings, 0u);
    // The overall total is the module totals plus the counted resource strings.
    EXPECT_EQ(all.Total, fromModules + strings);
}

TEST_F(TTranslationUnitsTest, ProgressCountsTranslatedAndProtectedAsDoneAndRoundsDown) {
    const TTranslationProgress before = units_.Progress();
    const auto open = units_.NextUnfinished(std::nullopt, 1);
    ASSERT_TRUE(open);
    // A protected unit counts as done, raising Done by one while Total stays the same.
    units_.Apply(*open, {"x", tsProtected});
    EXPECT_EQ(units_.Progress().Done, before.Done + 1);
    EXPECT_EQ(units_.Progress().Total, before.Total);

    TTranslationProgress p;
    p.Total = 3, p.Done = 2;
    // Percent rounds down: 2 of 3 is 66.6, giving 66, and 199 of 200 gives 99 rather than 100. An
    // empty total counts as 100.
    EXPECT_EQ(p.Percent(), 66);
    p.Total = 200, p.Done = 199;
    EXPECT_EQ(p.Percent(), 99);
    EXPECT_EQ(p.Remaining(), 1u);
    p.Total = 0, p.Done = 0;
    EXPECT_EQ(p.Percent(), 100);
}

TEST_F(TTranslationUnitsTest, ChangesMadeAnyWayAreFoundOnceWithTheirFormerText) {
    size_t caption = 0;
    while (!units_.Unit(caption).Value || !units_.Unit(caption).Counted) ++caption;
    EXPECT_EQ(UnitOf(units_.Unit(caption).Name.Module, units_.Unit(caption).Name.Path), caption) << "found by its name";
    const TUnitText before = units_.Text(caption);
    // The translation is set on the value itself, not through Apply, and TakeChanges still reports
    // it with the text before and after.
    Value(caption).SetTranslation("Über");
    const auto changes = units_.TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Unit, caption);
    EXPECT_EQ(changes[0].Before, before);
    EXPECT_EQ(changes[0].After, (TUnitText{"Über", tsTranslated}));
    EXPECT_TRUE(units_.TakeChanges().empty()) << "seen once";

    // Applying the former text restores it and is not a change of its own.
    units_.Apply(caption, before);
    EXPECT_EQ(units_.Text(caption), before);
    EXPECT_TRUE(units_.TakeChanges().empty());
}

TEST_F(TTranslationUnitsTest, ResourceStringsTakeEveryStateBack) {
    size_t string = 0;
    while (!units_.Unit(string).String || !units_.Unit(string).Counted) ++string;
    // Each text follows the previous one, so every state change must round-trip through Apply and
    // Text. This includes going back to the original as protected or untranslated.
    const TUnitText texts[] = {{"eins", tsTranslated}, {"zwei", tsUnclear}, {units_.Unit(string).String->Original(), tsProtected},
                               {"drei", tsTranslated}, {units_.Unit(string).String->Original(), tsUntranslated}};
    for (const TUnitText& text : texts) {
        units_.Apply(string, text);
        EXPECT_EQ(units_.Text(string), text) << text.Translation << " " << text.State;
    }
}

TEST_F(TTranslationUnitsTest, NavigationGoesRoundOnceAndSkipsUncountedItems) {
    // Everything translated but two items: the search finds each from the other, in both directions.
    std::vector<size_t> counted;
    for (size_t i = 0; i < units_.Count(); ++i)
        if (units_.Unit(i).Counted) {
            counted.push_back(i);
            units_.Apply(i, {"t", tsTranslated});
        }
    // Four counted units make counted[1] and counted[size - 2] two different units, with a counted
    // unit before the first and after the second.
    ASSERT_GE(counted.size(), 4u);
    const size_t first = counted[1], second = counted[counted.size() - 2];
    // Both an untranslated and an unclear unit count as unfinished.
    units_.Apply(first, {"", tsUntranslated});
    units_.Apply(second, {"u", tsUnclear});
    // Without a start, the search begins at the start going forward and at the end going backward.
    EXPECT_EQ(units_.NextUnfinished(std::nullopt, 1), first);
    EXPECT_EQ(units_.NextUnfinished(std::nullopt, -1), second);
    EXPECT_EQ(units_.NextUnfinished(first, 1), second);
    EXPECT_EQ(units_.NextUnfinished(second, 1), first) << "round past the end";
    EXPECT_EQ(units_.NextUnfinished(first, -1), second) << "round past the start";
    // Once second is done, a search from first covers every other unit once and finds nothing.
    units_.Apply(second, {"t", tsTranslated});
    EXPECT_EQ(units_.NextUnfinished(first, 1), std::nullopt) << "the item itself is not another";
    EXPECT_EQ(units_.NextUnfinished(std::nullopt, 1), first);
}

}  // namespace
}  // namespace localizer
