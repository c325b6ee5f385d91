#pragma once
// Warnings about the form of a translation against its original: a leading or trailing blank, a
// line break, a trailing ellipsis or colon that only one of them has. Whether a translation fits
// its control is measured by the truncation check.
namespace localizer {

class TCheckReport;
struct TTextCodePages;
struct TTextModule;

void CheckConsistency(const TTextModule& module, const TTextCodePages& codePages, TCheckReport& report);

}  // namespace localizer
