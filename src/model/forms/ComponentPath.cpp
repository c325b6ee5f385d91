#include "model/forms/ComponentPath.h"

#include "model/forms/TComponentHelper.h"

namespace localizer {
namespace {

// The path of the innermost inline frame holding the component and a dot; empty outside frames.
std::string FramePrefix(const TComponentHelper& component) {
    for (const TComponentHelper* owner = component.Parent; owner; owner = owner->Parent)
        if (owner->Kind == ckInline) return ComponentPath(*owner) + ".";
    return {};
}

}  // namespace

std::string ComponentPath(const TComponentHelper& component) {
    if (!component.Name.empty() || !component.Parent) return FramePrefix(component) + component.Name;
    const auto& siblings = component.Parent->Children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &component) return ComponentPath(*component.Parent) + Enclosed('{', i, '}');
    return component.Name;
}

}  // namespace localizer
