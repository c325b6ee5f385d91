// All checks over the fixture projects and the demo project, as the project model opens them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "CheckFixture.h"
#include "check/RunChecks.h"
#include "memory/TdatCommon.h"
#include "memory/TdatHighLighting.h"
#include "tests/support/ReadLanguage.h"

namespace localizer {
namespace {

using Place = std::tuple<std::string, std::string, std::string, std::string>;  // file, item, severity, check

// Each test gets a fresh registry scope, temporary directory and project model; Check fills
// project_, and the tests only read the report it returns.
class RunChecksTest : public ::testing::Test {
protected:
    // Opens the project, reads its German translations and runs RunChecks over it. The limit
    // reaches only the completeness finding: TooManyUntranslatedItemsAreAnError shows it turning
    // from warning into error once the untranslated count passes the limit.
    TCheckReport Check(const std::string& projectFile, std::optional<size_t> maxUntranslated = std::nullopt) {
        project_.Open(projectFile, true);
        // The German texts are read into the opened project before checking, so the checks see the
        // translated items.
        testing::ReadLanguage(project_, testing::kGerman);
        TCheckOptions options;
        options.Language = testing::kGerman;
        options.MaxUntranslated = maxUntranslated;
        // The callback captures this, so it holds only while the fixture lives; RunChecks is
        // called at once below, while the options are still in scope.
        options.IsHidden = [this](const std::string& path) { return highlighting_.IsHidden(path); };
        return RunChecks(project_, options);
    }

    // A multiset ignores the order of findings but still counts repeats, so two equal findings
    // need two equal entries. Only the file name of the module path is kept, so expectations do
    // not depend on the temporary directory.
    static std::multiset<Place> Places(const TCheckReport& report) {
        std::multiset<Place> places;
        for (const TCheckFinding& finding : report.Findings())
            places.emplace(std::filesystem::path(finding.Module).filename().string(), finding.ItemPath,
                           SeverityName(finding.Severity), finding.Check);
        return places;
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TdatCommon common_;
    // Members are built in declaration order, so common_ exists before highlighting_ takes a
    // reference to it.
    TdatHighLighting highlighting_{common_};
    TProjectData project_;
};

TEST_F(RunChecksTest, FaultyTwinGivesOneFindingPerFault) {
    const TCheckReport report = Check(testing::ShopProject(dir_, true));
    // The completeness place has an empty item path because it speaks of the whole module. Six of
    // the ten places are errors (two accelerator clashes, two placeholder faults, one code-page
    // fault, one missing form), and ErrorCount must match that.
    const std::multiset<Place> expected = {
        {"Main.dfm", "OptionsButton.Caption", "error", kAcceleratorCheck},
        {"Main.dfm", "HelpMenu.Caption", "error", kAcceleratorCheck},
        {"Main.dfm", "SearchButton.Caption", "warning", kAcceleratorCheck},
        {"Main.dfm", "", "warning", kCompletenessCheck},
        {"Options.dfm", "ConfirmBox.Caption", "warning", kCodePageCheck},
        {"Shop.drc", "Main_SOrderNotFound", "error", kPlaceholderCheck},
        {"Shop.drc", "Main_SCopied", "error", kPlaceholderCheck},
        {"Shop.drc", "Main_SLoading", "warning", kConsistencyCheck},
        {"Shop.drc", "Main_SDeleted", "error", kCodePageCheck},
        {"Shop.dpr", "ReportForm", "error", kMissingFormCheck},
    };
    EXPECT_EQ(Places(report), expected);
    EXPECT_EQ(report.ErrorCount(), 6u);
    // Modules counts checked modules, not modules with findings: the clean twin also reports four.
    EXPECT_EQ(report.Modules().size(), 4u);
}

TEST_F(RunChecksTest, FindingsSayWhatIsWrongInTheUsersTerms) {
    const TCheckReport report = Check(testing::ShopProject(dir_, true));
    std::map<std::string, std::string> messages;
    // Messages of one item are concatenated, so each equality below also proves that item drew a
    // single finding.
    for (const TCheckFinding& finding : report.Findings()) messages[finding.ItemPath] += finding.Message;
    EXPECT_EQ(messages["OptionsButton.Caption"],
              "Accelerator \"N\" of \"Optio&nen...\" is also used by NameLabel.Caption (\"&Name:\")");
    EXPECT_EQ(messages["HelpMenu.Caption"],
              "Accelerator \"D\" of \"&Dokumentation\" is also used by FileMenu.Caption (\"&Datei\")");
    EXPECT_EQ(messages["Main_SOrderNotFound"],
              "Argument 0 is an integer in the original (%d) but a string in the translation (%s)");
    EXPECT_EQ(messages["Main_SCopied"], "Argument 1 (%s) of the original is missing in the translation");
    EXPECT_EQ(messages["Main_SDeleted"],
              "The translation is UTF-8 text, not text of code page 1252: it shows as "
              "\"%d Bestellungen gelÃ¶scht (%.1f%%)\"");
    // The completeness message sits under the empty item path. Its one untranslated item is why
    // limit 0 below gives an error and limit 1 does not.
    EXPECT_EQ(messages[""], "1 untranslated and 0 unclear items");
    // Only a substring is checked for the missing form, so further text in that message does not
    // matter.
    EXPECT_NE(messages["ReportForm"].find("Report.DFM of unit Report does not exist"), std::string::npos)
        << messages["ReportForm"];
}

TEST_F(RunChecksTest, TooManyUntranslatedItemsAreAnError) {
    const std::string project = testing::ShopProject(dir_, true);
    // With the project's one untranslated item, limit 0 is exceeded and gives an error, while
    // limit 1 is not exceeded and gives a warning.
    for (const auto& [limit, severity] : {std::pair<size_t, const char*>{0, "error"}, {1, "warning"}}) {
        const TCheckReport report = Check(project, limit);
        size_t found = 0;
        for (const TCheckFinding& finding : report.Findings()) {
            if (finding.Check != std::string(kCompletenessCheck)) continue;
            ++found;
            EXPECT_EQ(SeverityName(finding.Severity), std::string(severity)) << limit;
        }
        // Exactly one completeness finding per run, whatever its severity.
        EXPECT_EQ(found, 1u) << limit;
    }
}

TEST_F(RunChecksTest, CleanTwinHasNoFindings) {
    const TCheckReport report = Check(testing::ShopProject(dir_, false));
    // The streamed message is evaluated only when the expectation fails, so front() runs only on a
    // non-empty list.
    EXPECT_TRUE(report.Findings().empty()) << report.Findings().front().Message;
    EXPECT_EQ(report.Modules().size(), 4u);
}

TEST_F(RunChecksTest, ReportNamesAndNumbersAreCheckedAndPrintLabelsDrawNoAccelerators) {
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/tests/check/data/Report", dir_.Path(), std::filesystem::copy_options::recursive);
    const std::string project = dir_.File("Report.dpr");
    // Left gets a unit suffix and the table and field names get German names, which the checks
    // must catch; every other row must pass.
    testing::WriteTranslations(project, {
        {"OrderReport.dfm", "ReportForm.Left", "10px", 1},
        {"OrderReport.dfm", "ReportForm.Caption", "Auftragsbericht", 1},
        {"OrderReport.dfm", "Orders.TableName", "bestellungen.db", 1},
        {"OrderReport.dfm", "OrderQuery.ParamData[0].Name", "CustNo", 1},
        {"OrderReport.dfm", "NameEdit.DataField", "Firma", 1},
        {"OrderReport.dfm", "ExportLabel.Caption", "0& (Export)", 1},
        {"OrderReport.dfm", "ImportLabel.Caption", "5& (Import)", 1},
        {"OrderReport.dfm", "TotalLabel.Caption", "&Summe", 1},
        {"OrderReport.dfm", "TaxLabel.Caption", "&Steuer", 1},
        {"", "OrderReport_SPrinting", "Wird gedruckt...", 1},
    });
    const TCheckReport report = Check(project);
    // ExportLabel and ImportLabel put '&' after a digit, but none of the labels raises an
    // accelerator finding. The unchanged parameter name CustNo raises no identifier finding.
    const std::multiset<Place> expected = {
        {"OrderReport.dfm", "ReportForm.Left", "error", kNumericCheck},
        {"OrderReport.dfm", "Orders.TableName", "error", kIdentifierCheck},
        {"OrderReport.dfm", "NameEdit.DataField", "error", kIdentifierCheck},
    };
    EXPECT_EQ(Places(report), expected) << "the names a new database hides are not counted as untranslated";
    std::map<std::string, std::string> messages;
    for (const TCheckFinding& finding : report.Findings()) messages[finding.ItemPath] += finding.Message;
    EXPECT_EQ(messages["ReportForm.Left"], "\"10px\" is no number of the property's kind: the library cannot be built");
    EXPECT_EQ(messages["NameEdit.DataField"],
              "The name \"Company\" is translated as \"Firma\": the program looks it up as it is");
}

// The demo may leave items untranslated, so completeness warnings are the only findings it is
// allowed.
TEST_F(RunChecksTest, DemoProjectHasNoErrors) {
    const auto options = std::filesystem::copy_options::recursive;
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/examples/DemoApp", dir_.Path(), options);
    const TCheckReport report = Check(dir_.File("DemoApp.dpr"));
    for (const TCheckFinding& finding : report.Findings()) {
        EXPECT_EQ(finding.Check, kCompletenessCheck) << finding.Module << " " << finding.Message;
        EXPECT_EQ(finding.Severity, TFindingSeverity::fsWarning);
    }
    EXPECT_EQ(report.ErrorCount(), 0u);
}

}  // namespace
}  // namespace localizer
