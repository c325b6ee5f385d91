/*
 * Writes a check report as one JSON document with nlohmann::ordered_json, which keeps keys in the
 * order they are set. The document holds the subject fields, a summary per module, a flat list of
 * all findings, then the report-wide totals. Modules and findings are filled in the same ByModule
 * pass, so the findings are grouped by module in that order.
 */
#include "check/ReportWriters.h"

#include <nlohmann/json.hpp>

namespace localizer {

void WriteJsonReport(const TCheckReport& report, const TReportSubject& subject, std::ostream& out) {
    nlohmann::ordered_json document;
    document["project"] = subject.Project;
    document["language"] = subject.Language;
    // An empty library name becomes JSON null, not an empty string.
    document["library"] = subject.Library.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(subject.Library);
    document["modules"] = nlohmann::ordered_json::array();
    document["findings"] = nlohmann::ordered_json::array();
    for (const TModuleFindings& module : report.ByModule()) {
        // Warnings are all findings minus errors: 5 findings with 2 errors give 3 warnings.
        document["modules"].push_back({{"file", module.Module},
                                       {"errors", module.Errors},
                                       {"warnings", module.Findings.size() - module.Errors}});
        for (const TCheckFinding* finding : module.Findings)
            document["findings"].push_back({{"file", finding->Module},
                                            {"item", finding->ItemPath},
                                            {"severity", SeverityName(finding->Severity)},
                                            {"check", finding->Check},
                                            {"message", finding->Message}});
    }
    // The totals come from the report's own counts, not from adding up the module entries.
    document["errors"] = report.ErrorCount();
    document["warnings"] = report.WarningCount();
    // Invalid UTF-8 (a file name in no known encoding) is replaced rather than refused.
    out << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.flush();
}

}  // namespace localizer
