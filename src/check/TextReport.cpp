/*
 * Renders a report as plain text: one line per finding, grouped by module in the order the modules
 * were met, and a summary line of counts.
 */
#include "check/ReportWriters.h"

#include "env/Format.h"

namespace localizer {

std::string FindingLine(const TCheckFinding& finding) {
    // For module "Unit1.dfm" and path "Button1.Caption" the place is "Unit1.dfm(Button1.Caption)";
    // a finding without an item path shows the module alone.
    const std::string place = finding.ItemPath.empty() ? finding.Module : finding.Module + "(" + finding.ItemPath + ")";
    return place + ": " + SeverityName(finding.Severity) + ": " + finding.Message;
}

std::string SummaryLine(const TCheckReport& report) {
    return Format("%d modules checked: %d errors, %d warnings",
                  {report.Modules().size(), report.ErrorCount(), report.WarningCount()});
}

void WriteTextReport(const TCheckReport& report, std::ostream& out) {
    for (const TModuleFindings& module : report.ByModule())
        for (const TCheckFinding* finding : module.Findings) out << FindingLine(*finding) << '\n';
    // Flushed so the whole report is written out before the caller goes on.
    out.flush();
}

}  // namespace localizer
