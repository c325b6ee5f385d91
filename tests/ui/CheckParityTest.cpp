// The workbench's live checks and localizer-check's checks find the same faults in the same items.
#include <QTest>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "MainWindowFixture.h"
#include "check/ItemChecks.h"
#include "check/RunChecks.h"
#include "check/TextItems.h"
#include "env/AnsiCase.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TResourceStrListItem.h"
#include "ui/resources/ProgramResources.h"
#include "ui/resources/ResourceModuleSwitching.h"
#include "ui/workbench/FindingText.h"
#include "ui/workbench/TWorkbench.h"
#include "tests/support/TestLanguages.h"

namespace localizer::testing {
namespace {

using TPlace = std::tuple<std::string, std::string, std::string>;  // item, check, severity

class CheckParityTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The order dialog gains a table, whose name the program looks up.
        const std::string dialog = InProject("OrderDlg.dfm");
        std::stringstream text;
        text << std::ifstream(dialog, std::ios::binary).rdbuf();
        std::string form = text.str();
        // The last "end" in the form text closes the outermost object, so inserting before it adds
        // the table as one more child of the form's root.
        const size_t end = form.rfind("end");
        ASSERT_NE(end, std::string::npos);
        form.insert(end, "  object OrdersTable: TTable\r\n    TableName = 'ORDERS.DB'\r\n  end\r\n");
        // The form file is rewritten before Open() so that the opened project already contains
        // OrdersTable, which the identifier fault below translates.
        std::ofstream(dialog, std::ios::binary) << form;
        Open();
        // Every translation set by the tests lands in the German language, the same language the
        // command-line run is given.
        window->SwitchLanguage(kGerman);
    }
    TCHValue& Value(const std::string& path) {
        for (TModuleListEntry& entry : window->Project().Modules())
            if (SameText(entry.Path.substr(entry.Path.size() - std::min<size_t>(entry.Path.size(), 12)), "OrderDlg.dfm") &&
                entry.Module->Root)
                if (TCHValue* value = entry.Module->Root->FindValue(path)) return *value;
        throw std::runtime_error("no item " + path);
    }
    TResourceStrListItem& String(const std::string& name) {
        TResourceStringsHelper& strings = window->Project().ResourceStrings;
        for (size_t i = 0; i < strings.Count(); ++i)
            if (strings.Item(i).Name() == name) return strings.Item(i);
        throw std::runtime_error("no resource string " + name);
    }
    // Reduces a finding to item, check and severity, so that live and command-line findings can be
    // compared as set keys while their messages and texts are ignored.
    static TPlace Place(const TCheckFinding& finding) {
        return {finding.ItemPath, finding.Check, SeverityName(finding.Severity)};
    }
};

TEST_F(CheckParityTest, TheWorkbenchFindsWhatLocalizerCheckFindsInEveryItem) {
    const std::vector<std::pair<std::string, std::string>> faults = {
        {"ExpressCheck.Caption", "Expresslieferung"},           // accelerator lost
        {"CustomerLabel.Caption", "&Kunde:"},                   // accelerator clash
        {"QuantityLabel.Caption", "St\xfc\x63&kzahl:"},
        {"ExpressCheck.Hint", " Am n\xe4\x63hsten Werktag versenden"},  // leading blank
        {"PaymentLabel.Caption", "&Zahlung"},                   // final colon lost
        {"NotesLabel.Caption", ""},                             // empty
        {"OrdersTable.TableName", "BESTELL.DB"},                // identifier
        {"OrderDialog.Left", "2x62"},                           // numeric value
        {"OrderDialog.Caption", "Bestell\xc3\xbc\x62\x65rsicht"},  // UTF-8 bytes
        {"CustomerEdit.Hint", "Name des Kunden?"},              // a "?" the original has not
    };
    // Each planted translation is also marked translated, the same state the text item in the
    // FindingTextTest test carries.
    for (const auto& [path, translation] : faults) {
        TCHValue& value = Value(path);
        value.SetTranslation(translation);
        value.SetState(tsTranslated);
    }
    // The three resource strings cover the placeholder check: a changed argument type, a dropped
    // argument and an extra argument.
    String("OrderDlg_SEditOrderCaption").SetTranslationText("Bestellung %s");  // type differs
    String("Main_SOrderCount").SetTranslationText("Bestellungen");             // argument missing
    String("Orders_SInvalidQuantity").SetTranslationText("Menge von %d bis %d");  // argument added
    // The workbench recomputes its live findings only after Sync, so it has to follow every edit
    // made above before its findings are read.
    window->Workbench().Sync();

    // The command-line run is limited to German and has truncation checking turned off.
    TCheckOptions options;
    options.Language = kGerman;
    options.Truncation = false;
    std::set<TPlace> cli;
    const TCheckReport report = RunChecks(window->Project(), options);
    for (const TCheckFinding& finding : report.Findings())
        if (!finding.ItemPath.empty() && finding.Check != std::string(kMissingFormCheck) &&
            finding.Check != std::string(kStaleLibraryCheck))
            cli.insert(Place(finding));
    std::set<TPlace> live;
    for (const TCheckFinding& finding : window->Workbench().Findings().All()) {
        live.insert(Place(finding));
        // Each live finding must carry a text kind other than ftNone, and that kind must also be
        // worded as something non-empty for the pane.
        EXPECT_NE(finding.Text, TFindingText::ftNone) << finding.Message << ": every item finding has its own text";
        EXPECT_FALSE(FindingText(finding).isEmpty()) << finding.Message;
    }
    // The two sets must match exactly: a finding on only one side fails the test, whether it comes
    // from the workbench or from RunChecks.
    EXPECT_EQ(live, cli);
    // Each planted fault, with the check and severity expected for it; the accelerator clash on
    // CustomerLabel is not listed here.
    const std::set<TPlace> planted = {
        {"ExpressCheck.Caption", kAcceleratorCheck, "warning"},
        {"QuantityLabel.Caption", kAcceleratorCheck, "error"},
        {"ExpressCheck.Hint", kConsistencyCheck, "warning"},
        {"PaymentLabel.Caption", kConsistencyCheck, "warning"},
        {"NotesLabel.Caption", kEmptyTranslationCheck, "warning"},
        {"OrdersTable.TableName", kIdentifierCheck, "error"},
        {"OrderDialog.Left", kNumericCheck, "error"},
        {"OrderDialog.Caption", kCodePageCheck, "error"},
        {"CustomerEdit.Hint", kCodePageCheck, "warning"},
        {"OrderDlg_SEditOrderCaption", kPlaceholderCheck, "error"},
        {"Main_SOrderCount", kPlaceholderCheck, "error"},
        {"Orders_SInvalidQuantity", kPlaceholderCheck, "error"},
    };
    // Only membership is required, so the list above need not name every finding, but each of its
    // entries must have been found.
    for (const TPlace& place : planted)
        EXPECT_TRUE(live.count(place)) << std::get<0>(place) << " " << std::get<1>(place);
}

TEST_F(CheckParityTest, ThePaneSaysAFindingInTheInterfacesWordsAndANumericItemShowsItsOwn) {
    String("Main_SOrderCount").SetTranslationText("Bestellungen");
    Value("PaymentLabel.Caption").SetTranslation("&Zahlung");
    window->Workbench().Sync();
    const std::vector<TCheckFinding>& findings =
        window->Workbench().Findings().Of(*window->Workbench().Units().FindString(&String("Main_SOrderCount")));
    ASSERT_EQ(findings.size(), 1u);
    // The dropped argument is reported as argument 0, the %d in the original "%d orders"-style
    // text.
    EXPECT_EQ(FindingText(findings[0]), "Argument 0 (%d) of the original is missing in the translation");
    const std::vector<TCheckFinding>& colon =
        window->Workbench().Findings().Of(*window->Workbench().Units().FindValue(&Value("PaymentLabel.Caption")));
    ASSERT_EQ(colon.size(), 1u);
    // Message is specific to this item (a colon), while FindingText gives the general wording of
    // the check kind, which covers both an ellipsis and a colon.
    EXPECT_EQ(colon[0].Message, "The original ends with a colon, the translation does not");
    EXPECT_EQ(FindingText(colon[0]), "The translation differs from the original in a final ellipsis or colon");
}

}  // namespace
}  // namespace localizer::testing

namespace localizer::testing {
namespace {

// The same finding in the languages of the interface, from the program's language libraries.
TEST(FindingTextTest, AFindingIsWordedInTheInterfacesLanguage) {
    ScopedRegistry registry;
    TCheckReport report;
    // A single translated resource string whose original contains %d and whose translation drops
    // it.
    TTextModule strings{"App.drc", "App.drc", {{"Main_SOrderCount", {}, "%d orders", "Bestellungen", tsTranslated, true}}};
    // The module is checked directly, without a project or window, with the same value given for
    // both code pages.
    CheckTextItems(strings, {1252, 1252}, report);
    ASSERT_EQ(report.Findings().size(), 1u);
    const TCheckFinding& finding = report.Findings()[0];
    EXPECT_EQ(finding.Message, "Argument 0 (%d) of the original is missing in the translation");
    // With no language library loaded, the worded text is the same English as the message.
    EXPECT_EQ(FindingText(finding), "Argument 0 (%d) of the original is missing in the translation");
    const std::string program = registry.Dir().File("P");
    const std::pair<const char*, const char*> languages[] = {
        {"DEU", "Argument 0 (%d) des Originals fehlt in der \u00dcbersetzung"},
        {"FRA", "L'argument 0 (%d) de l'original manque dans la traduction"}};
    for (const auto& [language, text] : languages) {
        // The language library is copied next to the program path, with the language as its
        // extension, which is where SwitchResourceModules loads it from.
        std::filesystem::copy_file(std::string(LOCALIZER_UI_BINARY_DIR) + "/localizer." + language,
                                   program + "." + language, std::filesystem::copy_options::overwrite_existing);
        SwitchResourceModules(program, language);
        EXPECT_EQ(FindingText(finding), QString::fromUtf8(text)) << language;
    }
    // The resource module is cleared so that later tests see English texts again.
    SetCurrentResourceModule(nullptr);
}

}  // namespace
}  // namespace localizer::testing
