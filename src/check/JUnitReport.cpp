/*
 * Writes a check report as a JUnit XML document with pugixml. One testsuites element holds one
 * testsuite named after the project's file stem and the language, with one testcase per module in
 * the report's ByModule order. Each error of a module becomes a failure element, and its warnings
 * are joined as text under system-out. Both suite levels count all modules as tests and the
 * modules with errors as failures.
 */
#include "check/ReportWriters.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

namespace localizer {
namespace {

std::string WarningLines(const TModuleFindings& module) {
    std::string lines;
    for (const TCheckFinding* finding : module.Findings)
        if (finding->Severity == TFindingSeverity::fsWarning) lines += FindingLine(*finding) + "\n";
    return lines;
}

void AddTestCase(pugi::xml_node suite, const TModuleFindings& module, const std::string& className) {
    pugi::xml_node testCase = suite.append_child("testcase");
    testCase.append_attribute("name") = module.Module.c_str();
    testCase.append_attribute("classname") = className.c_str();
    for (const TCheckFinding* finding : module.Findings) {
        if (finding->Severity != TFindingSeverity::fsError) continue;
        pugi::xml_node failure = testCase.append_child("failure");
        failure.append_attribute("type") = finding->Check.c_str();
        failure.append_attribute("message") = finding->Message.c_str();
        failure.text() = FindingLine(*finding).c_str();
    }
    const std::string warnings = WarningLines(module);
    // A module without warnings gets no system-out element.
    if (!warnings.empty()) testCase.append_child("system-out").text() = warnings.c_str();
}

void SetCounts(pugi::xml_node node, size_t tests, size_t failures) {
    node.append_attribute("tests") = static_cast<unsigned long long>(tests);
    node.append_attribute("failures") = static_cast<unsigned long long>(failures);
    // "errors" is always 0: findings are written as failures, never as JUnit errors.
    node.append_attribute("errors") = 0;
}

}  // namespace

void WriteJUnitReport(const TCheckReport& report, const TReportSubject& subject, std::ostream& out) {
    // stem drops the directory and the extension: "/src/Main.dpr" gives "Main".
    const std::string project = std::filesystem::path(subject.Project).stem().string();
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    const std::vector<TModuleFindings> modules = report.ByModule();
    const size_t failed = static_cast<size_t>(
        std::count_if(modules.begin(), modules.end(), [](const TModuleFindings& module) { return module.Errors > 0; }));
    pugi::xml_node suites = document.append_child("testsuites");
    suites.append_attribute("name") = "localizer-check";
    SetCounts(suites, modules.size(), failed);
    pugi::xml_node suite = suites.append_child("testsuite");
    suite.append_attribute("name") = (project + " (" + subject.Language + ")").c_str();
    SetCounts(suite, modules.size(), failed);
    suite.append_attribute("skipped") = 0;
    // Every test case has the same class name, e.g. "Main.DEU" for project Main and language DEU.
    for (const TModuleFindings& module : modules) AddTestCase(suite, module, project + "." + subject.Language);
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    out.flush();
}

}  // namespace localizer
