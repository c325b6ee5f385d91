#include "model/forms/ForEachValue.h"

#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"

namespace localizer {
namespace {

void VisitValue(TCHValue& value, const std::function<void(TCHValue&)>& visit) {
    visit(value);
    for (auto& element : value.Elements) VisitValue(*element, visit);
    for (auto& item : value.CollectionItems) ForEachValue(*item, visit);
}

}  // namespace

void ForEachValue(TComponentHelper& component, const std::function<void(TCHValue&)>& visit) {
    for (auto& property : component.Properties) VisitValue(*property, visit);
    for (auto& child : component.Children) ForEachValue(*child, visit);
}

}  // namespace localizer
