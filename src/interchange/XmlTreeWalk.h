#pragma once
// Walking an element's descendants in document order without recursion: a document nested as
// deeply as its parser allows takes no more stack than a flat one.
#include <pugixml.hpp>

namespace localizer {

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
