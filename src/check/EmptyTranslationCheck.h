#pragma once
// A translated or unclear item whose translation is empty though its original is not: the
// program would show nothing (a CAT tool's empty target taken for a translation, a cleared cell).
namespace localizer {

class TCheckReport;
struct TTextModule;

// One warning per such item.
void CheckEmptyTranslations(const TTextModule& module, TCheckReport& report);

}  // namespace localizer
