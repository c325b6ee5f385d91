#pragma once
// The path of a component as the item paths of its properties begin. Components are named by
// their names, which are unique within a form and within each inline frame; a component inside an
// inline frame is named after its frame's path and a dot ("FrameB.grp"), so the items of two frames
// of one class stay apart. An unnamed component has its parent's path and its position in braces
// ("Form1{1}"). Collection items have no path of their own (empty).
#include <string>

namespace localizer {

class TComponentHelper;

std::string ComponentPath(const TComponentHelper& component);

}  // namespace localizer
