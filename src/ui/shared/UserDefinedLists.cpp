/*
 * Walks a form's component tree to list its user-defined items and the places where new items can
 * go, each under a text path, and removes an item using the data its entry holds. Both walks visit
 * a component's properties before its children. Entries hold raw pointers into the model and
 * indexes into vectors, so they match the model only until it changes.
 */
#include "ui/shared/UserDefinedLists.h"

#include <cstdio>

#include "model/forms/ComponentPath.h"
#include "model/forms/TComponentHelper.h"

namespace localizer {
namespace {

// Builds the path of one collection item or list element: "Form1", "Items" and index 2 give
// "Form1.Items[2]".
std::string Indexed(const std::string& path, const TCHPropertyItem& property, size_t index) {
    return path + "." + property.Name + "[" + std::to_string(index) + "]";
}

// Pads the index to five digits: 3 gives "00003"; an index of 100000 or more keeps all its digits.
std::string FiveDigits(size_t index) {
    char text[24];
    std::snprintf(text, sizeof text, "%05zu", index);
    return text;
}

// The path of a component is given: collection items have none of their own.
void AddUserDefined(std::vector<TUserDefinedEntry>& entries, TComponentHelper& component, const std::string& path) {
    for (const auto& property : component.Properties) {
        if (property->PropType == ptCollection) {
            for (size_t i = 0; i < property->CollectionItems.size(); ++i) {
                TComponentHelper& item = *property->CollectionItems[i];
                if (item.UserAdded)
                    entries.push_back({Indexed(path, *property, i), {1, &component, static_cast<int>(i), property.get()}});
                // Every item is searched, whether or not the user added it, with its indexed path
                // as the base for what it contains.
                AddUserDefined(entries, item, Indexed(path, *property, i));
            }
        } else if (property->PropType == ptList) {
            for (size_t i = 0; i < property->Elements.size(); ++i)
                if (property->Elements[i]->UserDefined)
                    entries.push_back({Indexed(path, *property, i), {2, &component, static_cast<int>(i), property.get()}});
        } else if (property->UserDefined) {
            entries.push_back({path + "." + property->Name, {0, &component, -1, property.get()}});
        }
    }
    for (const auto& child : component.Children) AddUserDefined(entries, *child, ComponentPath(*child));
}

// An unnamed component's own path is the one its parent gives it.
void AddOwners(std::vector<TOwnerEntry>& entries, TComponentHelper& component, const std::string& unnamedPath) {
    // A named component, the root included, lists itself under its own path. An unnamed one was
    // already listed by its parent's loop, and an unnamed root (path "") is not listed at all.
    const std::string path = component.Name.empty() ? unnamedPath : ComponentPath(component);
    if (!component.Name.empty()) entries.push_back({path, TOwnerKind::Component, &component, nullptr});
    for (const auto& property : component.Properties) {
        if (property->PropType == ptCollection) {
            entries.push_back({path + "." + property->Name, TOwnerKind::Collection, nullptr, property.get()});
            for (size_t i = 0; i < property->CollectionItems.size(); ++i) {
                TComponentHelper& item = *property->CollectionItems[i];
                entries.push_back({Indexed(path, *property, i), TOwnerKind::CollectionItem, &item, nullptr});
                AddOwners(entries, item, Indexed(path, *property, i));
            }
        } else if (property->PropType == ptList) {
            entries.push_back({path + "." + property->Name, TOwnerKind::List, nullptr, property.get()});
        }
    }
    for (size_t i = 0; i < component.Children.size(); ++i) {
        TComponentHelper& child = *component.Children[i];
        const std::string childPath = child.Name.empty() ? path + "{" + FiveDigits(i) + "}" : std::string();
        if (child.Name.empty()) entries.push_back({childPath, TOwnerKind::Component, &child, nullptr});
        AddOwners(entries, child, childPath);
    }
}

template <typename Item>
void EraseAt(std::vector<std::unique_ptr<Item>>& items, int index) {
    // An index outside the vector is ignored. Erasing the unique_ptr frees the item and moves
    // later items down one place, so the indexes in other entries for the same property no longer
    // match.
    if (index >= 0 && static_cast<size_t>(index) < items.size()) items.erase(items.begin() + index);
}

}  // namespace

std::vector<TUserDefinedEntry> UserDefinedItems(TComponentHelper& root) {
    std::vector<TUserDefinedEntry> entries;
    AddUserDefined(entries, root, ComponentPath(root));
    return entries;
}

void RemoveUserDefined(const TPropListItemData& data) {
    // Kinds 1 and 2 need only the property and the index. Kind 0 looks the property up by pointer
    // among its component's properties and does nothing if it is not found.
    if (data.Kind == 1) return EraseAt(data.Property->CollectionItems, data.Index);
    if (data.Kind == 2) return EraseAt(data.Property->Elements, data.Index);
    auto& properties = data.Component->Properties;
    for (auto it = properties.begin(); it != properties.end(); ++it)
        if (it->get() == data.Property) return void(properties.erase(it));
}

std::vector<TOwnerEntry> OwnerEntries(TComponentHelper& root) {
    std::vector<TOwnerEntry> entries;
    AddOwners(entries, root, "");
    return entries;
}

}  // namespace localizer
