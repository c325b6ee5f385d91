#include "model/forms/ComponentPath.h"

#include "model/forms/TComponentHelper.h"

namespace localizer {

std::string ComponentPath(const TComponentHelper& component) {
    if (!component.Name.empty() || !component.Parent) return component.Name;
    const auto& siblings = component.Parent->Children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &component) return component.Parent->Name + Enclosed('{', i, '}');
    return component.Name;
}

}  // namespace localizer
