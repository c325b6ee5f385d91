#pragma once
// The three forms of a check report: compiler-style text lines, a JSON document and a JUnit XML
// report (one test case per module, a failure per error). Everything is written as UTF-8.
#include <ostream>
#include <string>

#include "check/TCheckReport.h"

namespace localizer {

// What was checked, for the documents.
struct TReportSubject {
    std::string Project;   // the project file
    std::string Language;  // its abbreviation ("DEU")
    std::string Library;   // the library compared with the forms; empty when none
};

// "<file>(<item path>): error|warning: <message>", or "<file>: ..." for a finding of the whole
// module.
std::string FindingLine(const TCheckFinding& finding);
// "<m> modules checked: <e> errors, <w> warnings".
std::string SummaryLine(const TCheckReport& report);

// The finding lines, module by module (without the summary).
void WriteTextReport(const TCheckReport& report, std::ostream& out);
// {"project", "language", "library" (null when none), "modules": [{"file", "errors", "warnings"}],
//  "findings": [{"file", "item", "severity", "check", "message"}], "errors", "warnings"}
void WriteJsonReport(const TCheckReport& report, const TReportSubject& subject, std::ostream& out);
// <testsuites><testsuite><testcase name="<file>" classname="<project>.<language>"> with a
// <failure type="<check>" message="<message>"> per error and the warnings as <system-out>;
// "tests" counts the modules, "failures" those with errors.
void WriteJUnitReport(const TCheckReport& report, const TReportSubject& subject, std::ostream& out);

}  // namespace localizer
