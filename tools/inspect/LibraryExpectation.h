#pragma once
// One fact that a translation library must hold, as given on the command line:
//   --expect-form CLASS              an RCDATA form resource of that name (TMAINFORM)
//   --expect-caption CLASS=TEXT      a Caption of that form reads TEXT
//   --expect-string ID=TEXT          string-table string ID reads TEXT
//   --expect-version KEY=TEXT        the version string KEY reads TEXT
//   --expect-resource TYPE/NAME[/LANGUAGE]
//                                    a resource of that type (number, RT_ symbol or name) and name,
//                                    in that language when given ($0407 or 1031)
// Texts compare as the listing shows them: control characters as \xHH, quotes and apostrophes with
// a backslash (as a .drc file escapes them).
// Names, keys and types compare without regard to case.
#include <string>
#include <string_view>

#include "LibraryContents.h"

namespace localizer {

class LibraryExpectation {
public:
    // Raises "Invalid expectation %s %s" when the value lacks its "=" or "/" parts or a number.
    LibraryExpectation(std::string option, std::string value);

    // The option names this class understands.
    static bool IsExpectation(std::string_view option);

    bool HoldsFor(const LibraryContents& contents) const;
    // The option and value as given.
    std::string Text() const { return option_ + " " + value_; }

private:
    enum class Kind { Form, Caption, String, Version, Resource };
    static bool KindOf(std::string_view option, Kind& kind);
    void ParseResource();
    void ParseAssignment();

    Kind kind_ = Kind::Form;
    std::string option_;
    std::string value_;
    std::string subject_;  // the class, identifier, key or type
    std::string text_;     // the text, or the resource name
    int number_ = 0;       // the string identifier or the language
    bool hasLanguage_ = false;
};

// How a text appears in the report.
std::string DisplayText(std::string_view text);

}  // namespace localizer
