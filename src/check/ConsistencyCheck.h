#pragma once
// Warnings about the form of a translation against its original: a leading or trailing blank, a
// line break, a trailing ellipsis or colon that only one of them has, and a translation more than
// three times as long as an original of more than five characters (it may be clipped).
namespace localizer {

class TCheckReport;
struct TTextModule;

void CheckConsistency(const TTextModule& module, unsigned codePage, TCheckReport& report);

}  // namespace localizer
