#include "interchange/InlineText.h"

#include <algorithm>

#include "env/Escapes.h"
#include "interchange/XmlTreeWalk.h"

namespace localizer {
namespace {

bool IsXmlControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "\xHH" naming a control character; -1 for anything else.
int PlaceholderCharacter(std::string_view content) {
    if (content.size() != 4 || content.substr(0, 2) != "\\x") return -1;
    const int high = HexDigit(content[2]), low = HexDigit(content[3]);
    if (high < 0 || low < 0) return -1;
    const int c = high * 16 + low;
    return IsXmlControl(static_cast<char>(c)) ? c : -1;
}

// Whether to walk into the node: text is taken, this tool's placeholders decoded, other elements
// entered.
bool AppendNode(const pugi::xml_node& node, std::string& text) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
        text += node.value();
        return false;
    }
    if (node.type() != pugi::node_element) return false;
    const int placeholder = LocalName(node) == "ph" ? PlaceholderCharacter(node.text().get()) : -1;
    if (placeholder < 0) return true;
    text += static_cast<char>(placeholder);
    return false;
}

}  // namespace

// Placeholders stand between text nodes, empty ones where needed: pugixml indents an element's
// children, which would add white space to the text, when an element comes first or last.
void AppendInlineText(pugi::xml_node element, std::string_view utf8, bool numbered) {
    int placeholders = 0;
    while (true) {
        size_t run = 0;
        while (run < utf8.size() && !IsXmlControl(utf8[run])) ++run;
        if (run > 0 || placeholders > 0 || run < utf8.size())
            element.append_child(pugi::node_pcdata).set_value(std::string(utf8.substr(0, run)).c_str());
        if (run == utf8.size()) break;
        pugi::xml_node placeholder = element.append_child("ph");
        ++placeholders;
        if (numbered) placeholder.append_attribute("id") = placeholders;
        placeholder.text().set(EncodeCEscapes(utf8.substr(run, 1), {}).c_str());
        utf8.remove_prefix(run + 1);
    }
}

std::vector<std::string> InlineCodes(const pugi::xml_node& element) {
    std::vector<std::string> codes;
    WalkDescendants(element, [&codes](const pugi::xml_node& node) {
        if (node.type() != pugi::node_element) return false;
        const std::string_view name = LocalName(node);
        if (name == "ph" && PlaceholderCharacter(node.text().get()) >= 0) return false;
        if (name != "mrk") codes.push_back(std::string(name) + " " + node.attribute("id").value());
        return true;
    });
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string InlineText(const pugi::xml_node& element) {
    std::string text;
    WalkDescendants(element, [&text](const pugi::xml_node& node) { return AppendNode(node, text); });
    return text;
}

}  // namespace localizer
