#pragma once
// The text of XLIFF <source>/<target> and TMX <seg> elements. XML 1.0 cannot carry the control
// characters other than tab, line feed and carriage return; they travel as placeholder elements
// <ph> whose content is the C escape of the character ("\x01").
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

// Appends UTF-8 text to the element. XLIFF placeholders need an id: numbered gives them "1", "2" ...
void AppendInlineText(pugi::xml_node element, std::string_view utf8, bool numbered);
// The element's text: its text and CDATA, and the text inside inline elements (native code of
// other tools' placeholders, marked and grouped text), with this tool's placeholders decoded.
std::string InlineText(const pugi::xml_node& element);
// The inline codes in the element, sorted: each element other than <mrk> and this tool's
// placeholders as its name and id ("bpt 1", "x 2").
std::vector<std::string> InlineCodes(const pugi::xml_node& element);

}  // namespace localizer
