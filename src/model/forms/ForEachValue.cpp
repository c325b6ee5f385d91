/*
 * Walks a component tree depth-first, taking each component's properties before its child
 * components. Each value is handed over before its list elements, and then its collection items
 * are walked as components of their own. VisitValue and AnyValueBelow follow the same order, and
 * the second stops at the first value the test accepts.
 */
#include "model/forms/ForEachValue.h"

#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"

namespace localizer {
namespace {

void VisitValue(TCHValue& value, const std::function<void(TCHValue&)>& visit) {
    visit(value);
    for (auto& element : value.Elements) VisitValue(*element, visit);
    // A collection item goes through ForEachValue, so its properties and children are visited as
    // well.
    for (auto& item : value.CollectionItems) ForEachValue(*item, visit);
}

bool AnyValueBelow(TCHValue& value, const std::function<bool(TCHValue&)>& test) {
    if (test(value)) return true;
    for (auto& element : value.Elements)
        if (AnyValueBelow(*element, test)) return true;
    for (auto& item : value.CollectionItems)
        if (AnyValue(*item, test)) return true;
    return false;
}

}  // namespace

bool AnyValue(TComponentHelper& component, const std::function<bool(TCHValue&)>& test) {
    for (auto& property : component.Properties)
        if (AnyValueBelow(*property, test)) return true;
    for (auto& child : component.Children)
        if (AnyValue(*child, test)) return true;
    return false;
}

void ForEachValue(TComponentHelper& component, const std::function<void(TCHValue&)>& visit) {
    for (auto& property : component.Properties) VisitValue(*property, visit);
    for (auto& child : component.Children) ForEachValue(*child, visit);
}

}  // namespace localizer
