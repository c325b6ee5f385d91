#pragma once
// Translations the language's ANSI code page cannot hold. A translation file holds bytes; a text
// that came from a file in another encoding shows up as UTF-8 text, or as bytes that are no text
// of the code page (a broken double-byte character). Both are errors. A "?" in a translation whose
// original has none is a warning: the usual trace of a lossy conversion.
namespace localizer {

class TCheckReport;
struct TTextModule;

void CheckCodePage(const TTextModule& module, unsigned codePage, TCheckReport& report);

}  // namespace localizer
