/*
 * Collects the accelerator letters used more than once among a form's translated string
 * properties. First the addresses of all leaf values under components that draw no accelerators
 * are gathered into a set. Then the form's item paths are walked in order, and each string value
 * outside that set adds its accelerator key, read in the given code page.
 */
#include "ui/itemtools/DuplicateShortcuts.h"

#include <algorithm>
#include <unordered_set>

#include "model/forms/Accelerator.h"
#include "model/forms/TComponentHelper.h"

namespace localizer {
namespace {

using ValueSet = std::unordered_set<const TCHValue*>;

// Recursion reaches leaves nested in elements and in the properties of collection items. The set
// holds addresses, so only these exact value objects are excluded later, not other values with
// equal text.
void AddLeaves(const TCHValue& value, ValueSet& leaves) {
    if (value.IsLeaf()) leaves.insert(&value);
    for (const auto& element : value.Elements) AddLeaves(*element, leaves);
    for (const auto& item : value.CollectionItems)
        for (const auto& property : item->Properties) AddLeaves(*property, leaves);
}

// The values of the components that draw their texts without accelerators.
void AddSilentValues(const TComponentHelper& component, ValueSet& silent) {
    if (!DrawsAccelerators(component))
        for (const auto& property : component.Properties) AddLeaves(*property, silent);
    // Children are visited whatever their parent draws, so a silent parent does not silence its
    // children.
    for (const auto& child : component.Children) AddSilentValues(*child, silent);
}

}  // namespace

std::vector<std::string> DuplicateShortcuts(TComponentHelper& form, unsigned codePage) {
    ValueSet silent;
    AddSilentValues(form, silent);
    std::vector<std::string> paths, seen, repeated;
    form.ItemPaths(paths);
    for (const std::string& path : paths) {
        const TCHValue* value = form.FindValue(path);
        if (!value || PropertyClassOf(value->PropType) != TPropertyClass::pcString || silent.count(value)) continue;
        const std::string letter = AcceleratorKey(value->Translation(), codePage);
        if (letter.empty()) continue;
        // The first sighting only goes to seen; each later one is added to the result. For
        // example, three items using F give F twice.
        if (std::find(seen.begin(), seen.end(), letter) == seen.end())
            seen.push_back(letter);
        else
            repeated.push_back(letter);
    }
    return repeated;
}

}  // namespace localizer
