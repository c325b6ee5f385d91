/*
 * Runs the check program. Run parses the arguments, opens the project's language read-only and
 * fills TCheckOptions from the arguments and the database's hidden-property filter. It then names
 * the library to compare, runs all checks and writes the report. The findings stay in result_,
 * which StatusAfterRun turns into the exit status. Text goes to the console, while a JSON or JUnit
 * document goes to the report stream alone.
 */
#include "cli/TCheckApplication.h"

#include <filesystem>

#include "check/ReportWriters.h"
#include "check/RunChecks.h"
#include "cli/CheckMessages.h"
#include "env/Format.h"
#include "memory/HiddenPropertyFilter.h"
#include "memory/TdatHighLighting.h"
#include "uilang/LocaleText.h"

namespace localizer {

bool TCheckApplication::WritesDocument(const std::vector<std::string>& arguments) {
    // Parses independently of Run, and any exception, such as a usage error, yields false instead
    // of escaping; Run parses again and raises it there.
    try {
        return ParseCheckArguments(arguments).Format != TReportFormat::rfText;
    } catch (const std::exception&) {
        return false;
    }
}

void TCheckApplication::Run(const std::vector<std::string>& arguments) {
    // Cleared first, so a parse or open that throws leaves no arguments or findings of an earlier
    // run for StatusAfterRun.
    arguments_ = {};
    result_ = {};
    arguments_ = ParseCheckArguments(arguments);
    OpenLanguage(arguments_.ProjectFileName, arguments_.Language, TLanguageAccess::laRead);
    ShowOutsideFiles(arguments_.Language);
    // Declared before options and kept to the end of Run, past RunChecks, which uses the filter
    // built from it.
    TdatHighLighting highlighting(*common_);
    TCheckOptions options;
    options.Language = arguments_.Language;
    options.LibraryFileName = arguments_.LibraryFileName;
    options.MaxUntranslated = arguments_.MaxUntranslated;
    options.IsHidden = HiddenPropertyFilter(highlighting);
    options.Truncation = arguments_.Truncation;
    const std::string library = LibraryToCheck(*project_, options);
    // An empty name means no library is checked, and no line is printed for it.
    if (!library.empty()) out_.Line(Format(SCheckedLibrary, {library}));
    result_ = RunChecks(*project_, options);
    WriteReport(library);
}

void TCheckApplication::WriteReport(const std::string& library) {
    const TReportSubject subject{arguments_.ProjectFileName,
                                 LocaleText(arguments_.Language, LocaleInfo::AbbrevLangName, LocaleTextCopy::General),
                                 library};
    switch (arguments_.Format) {
        case TReportFormat::rfText: WriteTextReport(result_, console_); break;
        case TReportFormat::rfJson: WriteJsonReport(result_, subject, report_); break;
        case TReportFormat::rfJUnit: WriteJUnitReport(result_, subject, report_); break;
    }
    // The summary always goes to the console, so a document on the report stream has nothing after
    // it.
    console_ << SummaryLine(result_) << '\n';
    console_.flush();
}

int TCheckApplication::StatusAfterRun() const {
    // Example: 0 errors and 3 warnings succeed unless --warnings-as-errors is given; 1 error
    // always fails.
    const bool failed = result_.ErrorCount() > 0 || (arguments_.WarningsAsErrors && result_.WarningCount() > 0);
    return failed ? Failure : Success;
}

void TCheckApplication::ShowUsage() {
    const std::string program = std::filesystem::path(programFileName_).filename().string();
    // Spaces as wide as the program name line up the second synopsis line under the options of the
    // first.
    const std::string indent(program.size(), ' ');
    const std::initializer_list<std::string> lines = {
        "",
        program + " <filename> -L<language> [--library <file>] [--format text|json|junit]",
        indent + " [--max-untranslated <n>] [--warnings-as-errors] [--no-truncation]",
        "",
        "filename: file name of the project or compiled module to check",
        "",
        "Options:",
        "  -L<language>:           language to check, e.g. -LDEU for German (Germany)",
        "  --library <file>:       translation library to compare with the forms",
        "                          (default: <output dir>\\<project>.<language> when it exists)",
        "  --format <format>:      text (default), json or junit; a json or junit document goes",
        "                          to standard output, all other lines to standard error",
        "  --max-untranslated <n>: more untranslated items in all are an error",
        "  --warnings-as-errors:   warnings fail the check too",
        "  --no-truncation:        do not measure whether translations fit their controls",
        "",
        "Exit status: 0 no errors, 1 errors found, 2 argument error",
        "",
        "Example:",
        "  " + program + " \\test\\myproj.dpr -LDEU --format junit > check-DEU.xml",
        "   Check the German translations and library of myproj.dpr",
        "   and write a JUnit report for the build server",
    };
    for (const std::string& line : lines) out_.Line(line);
}

}  // namespace localizer
