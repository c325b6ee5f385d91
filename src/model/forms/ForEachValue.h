#pragma once
// A walk over every value of a component tree, whatever the paths the values are known by.
#include <functional>

namespace localizer {

class TCHValue;
class TComponentHelper;

// Calls visit for each property of the component and of its children, for each list element and
// for each property of a collection item, in tree order.
void ForEachValue(TComponentHelper& component, const std::function<void(TCHValue&)>& visit);
// Whether the test accepts a value of the tree, walked in the same order; stops at the first.
bool AnyValue(TComponentHelper& component, const std::function<bool(TCHValue&)>& test);

}  // namespace localizer
