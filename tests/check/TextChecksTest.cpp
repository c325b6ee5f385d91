// The checks of single texts: format arguments, and the placeholder, code-page
// and consistency findings of one translated item.
#include <gtest/gtest.h>

#include "check/CodePageCheck.h"
#include "check/ConsistencyCheck.h"
#include "check/EmptyTranslationCheck.h"
#include "check/FormatArguments.h"
#include "check/PlaceholderCheck.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// "0s 1d": argument 0 a string, argument 1 an integer; "invalid" when the text is no format string.
std::string Arguments(const std::string& text) {
    // Gives "invalid" when FormatArgumentsOf finds no format string, otherwise one index and kind
    // letter per argument, blank separated: "%s and %d" gives "0s 1i".
    const auto arguments = FormatArgumentsOf(text);
    if (!arguments) return "invalid";
    std::string result;
    for (const auto& [index, use] : arguments->Arguments) {
        // The letters are indexed by the Kind value, so their order must follow the enumeration:
        // integer, float, string, pointer. The cases below bear this out: %x gives i, %e gives f,
        // %p gives p.
        const char kinds[] = {'i', 'f', 's', 'p'};
        result += (result.empty() ? "" : " ") + std::to_string(index) + kinds[static_cast<int>(use.Kind)];
    }
    // A conflict, one index used with two kinds, is appended after the list; "%0:s %0:d" keeps the
    // first kind and gives "0s conflict".
    return result + (arguments->Conflict ? " conflict" : "");
}

TEST(FormatArguments, ArgumentsFollowDelphiFormat) {
    // A '*' takes an integer argument of its own before the value. An unindexed specifier
    // continues after the last index used, so "%1:s %s" gives 1 and 2. A '%' followed by a blank,
    // by the end of the text or by an empty index makes the whole text invalid.
    const std::pair<const char*, const char*> cases[] = {
        {"plain text", ""},
        {"100%%", ""},
        {"%s and %d", "0s 1i"},
        {"%0:s %1:d", "0s 1i"},
        {"%1:d %0:s", "0s 1i"},
        {"%-10.2f", "0f"},
        {"%*d", "0i 1i"},
        {"%*.*f|%s", "0i 1i 2f 3s"},
        {"%1:s %s", "1s 2s"},
        {"%x %u %e %g %n %m %p", "0i 1i 2f 3f 4f 5f 6p"},
        {"%S %D", "0s 1i"},
        {"%0:s %0:d", "0s conflict"},
        {"100 %", "invalid"},
        {"50% done", "invalid"},
        {"%", "invalid"},
        {"%:s", "invalid"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Arguments(text), expected) << text;
}

struct ItemCase {
    const char* Original;
    const char* Translation;
    bool ResourceString;
    // For example "eplaceholder" is one error of the placeholder check; an empty string means no
    // finding.
    const char* Findings;  // "<severity letter><check>" of each finding, blank separated
};

std::string RunOn(void (*check)(const TTextModule&, TCheckReport&), const ItemCase& c) {
    // The module holds a single item whose original, translation and resource-string flag come
    // from the case; its other fields are the same for every case.
    TTextModule module{"Unit1.dfm", "Unit1.dfm", {{"Form1.Label1.Caption", "Caption", c.Original, c.Translation, 1, c.ResourceString}}};
    TCheckReport report;
    check(module, report);
    std::string findings;
    for (const TCheckFinding& finding : report.Findings())
        findings += (findings.empty() ? "" : " ") + std::string(1, SeverityName(finding.Severity)[0]) + finding.Check;
    return findings;
}

TEST(PlaceholderCheck, TranslationTakesTheOriginalsArguments) {
    // Reordering through explicit indexes, or keeping the order, passes. Kinds are compared by
    // class, so %d against %u and %.2f against %.1n pass. A kind change, a dropped or added
    // argument, an index used twice and "%%" turned into a lone '%' are errors. Non-resource items
    // are checked when the original holds arguments. Texts without arguments whose translation is
    // no format string draw nothing.
    const ItemCase cases[] = {
        {"Order %d of %s", "Auftrag %d von %s", true, ""},
        {"%s copied to %s", "Nach %1:s kopiert: %0:s", true, ""},
        {"%s copied to %s", "Nach %s kopiert: %s", true, ""},
        {"Order %d", "Auftrag %s", true, "eplaceholder"},
        {"Order %d", "Auftrag %u", true, ""},
        {"%.2f %%", "%.1n %%", true, ""},
        {"%s copied to %s", "Nach %s kopiert", true, "eplaceholder"},
        {"Done", "Fertig: %d", true, "eplaceholder"},
        {"Done", "100% fertig", true, ""},
        {"%d%% done", "%d% fertig", true, "eplaceholder"},
        {"%d of %s", "%1:s von %0:d %0:s", true, "eplaceholder"},
        {"%d items", "Anzahl", false, "eplaceholder"},
        {"Progress", "Fortschritt in %", false, ""},
        {"50 % done", "50 % fertig", false, ""},
    };
    for (const ItemCase& c : cases)
        EXPECT_EQ(RunOn([](const TTextModule& m, TCheckReport& r) { CheckPlaceholders(m, r); }, c), c.Findings)
            << c.Original << " / " << c.Translation;
}

TEST(CodePageCheck, TranslationMustBeTextOfTheLanguagesCodePage) {
    // Single bytes of 1252 pass. The same word as UTF-8 bytes is an error whether or not 1252
    // could hold its characters. Question marks standing in for letters are a warning, while the
    // single one ending "Wirklich?" is not.
    const ItemCase cases[] = {
        {"Size", "Gr\xF6\xDF" "e", true, ""},
        {"Size", "Gr\xC3\xB6\xC3\x9F" "e", true, "ecode-page"},     // UTF-8 that 1252 could hold
        {"Size", "\xC5\x91 \xE2\x82\xAC", true, "ecode-page"},      // UTF-8 with a character 1252 lacks
        {"Size", "Gr??e", true, "wcode-page"},
        {"Really?", "Wirklich?", true, ""},
    };
    for (const ItemCase& c : cases)
        EXPECT_EQ(RunOn([](const TTextModule& m, TCheckReport& r) { CheckCodePage(m, 1252, r); }, c), c.Findings)
            << c.Translation;
}

TEST(CodePageCheck, BrokenDoubleByteCharacterIsAnError) {
    // The translation is a lone byte that starts a double-byte character of 932 with nothing after
    // it.
    TTextModule module{"Unit1.dfm", "Unit1.dfm", {{"Form1.Caption", "Caption", "File", "\x83", 1, false}}};
    TCheckReport report;
    CheckCodePage(module, 932, report);
    ASSERT_EQ(report.ErrorCount(), 1u);
    EXPECT_NE(report.Findings()[0].Message.find("no text of code page 932"), std::string::npos);
}

TEST(EmptyTranslationCheck, AnEmptyTranslationOfANonEmptyOriginalIsWarnedOf) {
    // Only an empty translation of a non-empty original warns, for resource strings and form items
    // alike; when both are empty nothing is reported.
    const ItemCase cases[] = {
        {"File", "", false, "wempty-translation"},
        {"Really?", "", true, "wempty-translation"},
        {"", "", false, ""},
        {"File", "Datei", false, ""},
    };
    for (const ItemCase& c : cases)
        EXPECT_EQ(RunOn([](const TTextModule& m, TCheckReport& r) { CheckEmptyTranslations(m, r); }, c), c.Findings)
            << c.Original;
}

TEST(ConsistencyCheck, TranslationKeepsTheFormOfItsOriginal) {
    // A warning comes when the translation loses the original's trailing colon, ellipsis, leading
    // or trailing blank or line break, or adds a trailing tab. "..." and the one-byte ellipsis
    // count as the same. A blank before the colon, as in "Nom :", is accepted, and length alone
    // draws nothing here.
    const ItemCase cases[] = {
        {"Name:", "Name:", false, ""},
        {"Name:", "Nom :", false, ""},
        {"Name:", "Name", false, "wconsistency"},
        {" Name", "Name", false, "wconsistency"},
        {"Name ", "Name", false, "wconsistency"},
        {"Open...", "\xD6" "ffnen\x85", false, ""},  // "..." and the ellipsis character of 1252
        {"Open...", "\xD6" "ffnen", false, "wconsistency"},
        {"Line 1\r\nLine 2", "Zeile 1 Zeile 2", false, "wconsistency"},
        {"Cancel", "Abbrechen der ganzen Bestellung", false, ""},  // measured by the truncation check
        {"OK", "Einverstanden", false, ""},
        {"Open...", "Datei ausw\xE4hlen", false, "wconsistency"},
        {"Save &", "Speichern &", false, ""},  // '&' is no ellipsis (U+2026's low byte)
        {"Save\x85", "Speichern...", false, ""},
        {"Save\x85", "Speichern", false, "wconsistency"},
        {"Size:", "Gr\xF6\xDFe:", false, ""},
        {"Size:", "Gr\xF6\xDFe", false, "wconsistency"},
        {"Tab\tend", "Tab\tEnde\t", false, "wconsistency"},
    };
    for (const ItemCase& c : cases)
        EXPECT_EQ(RunOn([](const TTextModule& m, TCheckReport& r) { CheckConsistency(m, {1252, 1252}, r); }, c), c.Findings)
            << c.Original << " / " << c.Translation;
}

}  // namespace
}  // namespace localizer
