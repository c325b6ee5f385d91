/*
 * Builds the component tree a form ends up with by laying form files over one another. The
 * ancestor chain is merged first, from the root ancestor outwards, so each later module's
 * properties replace those of the same name. Children are matched by name, and new ones are
 * appended. An inline child first takes in the form of its frame class, then its own properties.
 * Merger carries the sources through this recursion, and nesting counts hops between modules, so
 * deep or cyclic ancestry stops at kMaxNesting.
 */
#include "model/layout/MergedComponent.h"

#include <algorithm>

#include "env/AnsiCase.h"
#include "model/forms/ComponentPath.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"

namespace localizer {
namespace {

// Deeper nesting of ancestors and frames is taken for a cycle.
constexpr int kMaxNesting = 16;

class Merger {
public:
    explicit Merger(const ILayoutSources& sources) : sources_(sources) {}

    void MergeModule(TMergedComponent& node, const TModuleHelper& module, int nesting) {
        if (!module.Root || nesting > kMaxNesting) return;
        // The ancestor is merged first so that the module's own values overwrite it; a module that
        // names itself as its ancestor is not followed.
        if (const TModuleHelper* ancestor = sources_.Ancestor(module); ancestor && ancestor != &module)
            MergeModule(node, *ancestor, nesting + 1);
        Merge(node, *module.Root, module, nesting);
    }

private:
    void Merge(TMergedComponent& node, const TComponentHelper& component, const TModuleHelper& module, int nesting) {
        if (!component.Name.empty()) node.Name = component.Name;
        node.ClassName = component.ClassName;
        const std::string path = ComponentPath(component);
        for (const auto& property : component.Properties) {
            TMergedProperty merged{property->Name, property.get(), &module, path + "." + property->Name};
            auto same = std::find_if(node.Properties.begin(), node.Properties.end(),
                                     [&](const TMergedProperty& p) { return SameText(p.Name, property->Name); });
            // A property already present is replaced in place, so it keeps the position its
            // ancestor gave it.
            if (same != node.Properties.end()) *same = std::move(merged);
            else node.Properties.push_back(std::move(merged));
        }
        for (const auto& child : component.Children) {
            TMergedComponent* target = nullptr;
            // Names compare case-insensitively; an unnamed child always gets a node of its own,
            // and when several existing children match, the last one is taken.
            if (!child->Name.empty())
                for (const auto& existing : node.Children)
                    if (SameText(existing->Name, child->Name)) target = existing.get();
            if (!target) {
                node.Children.push_back(std::make_unique<TMergedComponent>());
                target = node.Children.back().get();
                if (child->Kind == ckInline) {
                    target->Inline = true;
                    const TModuleHelper* frame = sources_.FormOfClass(child->ClassName);
                    // The frame's form is merged only when the node is new, and before the child's
                    // own properties below, which then win over it.
                    if (frame && frame != &module && nesting < kMaxNesting) MergeModule(*target, *frame, nesting + 1);
                }
            }
            Merge(*target, *child, module, nesting);
        }
    }

    const ILayoutSources& sources_;
};

}  // namespace

const TMergedProperty* TMergedComponent::Find(std::string_view name) const {
    for (const TMergedProperty& property : Properties)
        if (SameText(property.Name, name)) return &property;
    return nullptr;
}

std::optional<std::string> TMergedComponent::Text(std::string_view name, bool translated) const {
    const TMergedProperty* property = Find(name);
    if (!property) return std::nullopt;
    return translated ? property->Value->EffectiveValue() : property->Value->Original();
}

std::unique_ptr<TMergedComponent> MergeForm(const TModuleHelper& module, const ILayoutSources& sources) {
    auto root = std::make_unique<TMergedComponent>();
    Merger(sources).MergeModule(*root, module, 0);
    return root;
}

}  // namespace localizer
