#pragma once
// What the internal compiler takes from a library source: the {$E} and {$R} directives.
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

struct LibrarySource {
    std::string Extension = "DLL";
    // As written, unexpanded, in directive order.
    std::vector<std::string> ResourceFiles;
};

// Reads the directives "$E" and "$R" (letters in either case) at the start of "{" and "(*"
// comments; everything else is passed over. A quoted file name is a Delphi string literal (blanks
// kept, an apostrophe doubled); an unquoted one is one token.
LibrarySource ReadLibrarySource(std::string_view text);

}  // namespace localizer
