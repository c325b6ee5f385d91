#pragma once
// Texts of the findings: everything a report shows is UTF-8.
#include <string>
#include <string_view>

namespace localizer {

// ANSI text of a code page as UTF-8.
std::string Utf8Of(unsigned codePage, std::string_view ansiText);
// A file name as the reports show it: unchanged when it is UTF-8 already, else read in the
// system ANSI code page.
std::string DisplayFileName(std::string_view path);
// A project file (form, .drc ...) as the reports show it: path macros expanded and the name as it
// is on disk, when it exists under another letter case.
std::string DisplayProjectFile(const std::string& path);
// The UTF-8 text between double quotes.
std::string InQuotes(std::string_view utf8Text);

}  // namespace localizer
