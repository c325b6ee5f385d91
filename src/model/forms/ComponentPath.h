#pragma once
// The path of a component as the item paths of its properties begin: its name, or for an unnamed
// component its parent's name and its position in braces ("Form1{1}").
#include <string>

namespace localizer {

class TComponentHelper;

std::string ComponentPath(const TComponentHelper& component);

}  // namespace localizer
