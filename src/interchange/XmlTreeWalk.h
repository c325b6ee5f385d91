#pragma once
// Walking XML trees: an element's descendants in document order without recursion (a document
// nested as deeply as its parser allows takes no more stack than a flat one), and names.
#include <pugixml.hpp>
#include <string_view>

namespace localizer {

// The element's name without its namespace prefix: tools write XLIFF 1.1 units with a prefix
// into XLIFF 1.2 documents.
inline std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// visit(node) is called for each descendant and returns whether to walk that node's children.
template <typename Visit>
void WalkDescendants(const pugi::xml_node& root, Visit visit) {
    pugi::xml_node node = root.first_child();
    while (node) {
        if (visit(node) && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        if (node == root) return;
        node = node.next_sibling();
    }
}

}  // namespace localizer
