#pragma once
// A component of a form: an object of the form file with its properties and children,
// or a collection item.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/forms/TCHPropertyItem.h"

namespace localizer {

class TModuleHelper;
class TCHValue;

using TItemVisitor = std::function<void(const std::string& path, TCHValue& value)>;

class TComponentHelper {
public:
    // Appends itself to the parent's children when the parent is given (the parent owns it then:
    // create children with AddChild). The module is the parent's when not given.
    TComponentHelper(TComponentHelper* parent, TModuleHelper* module);
    ~TComponentHelper();
    TComponentHelper(const TComponentHelper&) = delete;
    TComponentHelper& operator=(const TComponentHelper&) = delete;

    // Fields in their declaration order.
    TComponentHelper* Parent = nullptr;
    std::string Name;
    std::string ClassName;
    std::vector<std::unique_ptr<TComponentHelper>> Children;
    std::vector<std::unique_ptr<TCHPropertyItem>> Properties;
    int32_t CollectionIndex = -1;
    uint8_t Kind = ckObject;
    uint8_t UserAdded = 0;
    int32_t OrderIndex = -1;
    TModuleHelper* Module = nullptr;

    // A new child component, owned by this one and appended to its children.
    TComponentHelper& AddChild();
    // Destroys a child, removing it from the children.
    void DeleteChild(TComponentHelper* child);

    // Clears the list and fills it with the paths of all leaf items of the subtree, in tree order
    // (see ComponentPath). Errors are passed to the application's exception handler.
    void ItemPaths(std::vector<std::string>& paths) const;
    // Each leaf item of the subtree with its path, as ItemPaths lists them.
    void ForEachItem(const TItemVisitor& visit);
    // The value at an item path; null when there is none. A path may also name a component inside an
    // inline frame by its name alone, as item paths did before they named the frame, when no other
    // component of the form has that name.
    TCHValue* FindValue(std::string_view path);
    // The component at a path (a component path, or a collection property's path and an index).
    TComponentHelper* FindComponent(std::string_view path);
    TCHPropertyItem& FindOrAddProperty(std::string_view name, TPropertyType type, bool userDefined);
    TCHPropertyItem* FindProperty(std::string_view name) const;
    void ResetAll();

private:
    // The rest of a path after this component's name: a property, an unnamed child, or a member of
    // this inline frame.
    TCHValue* FindValueBelow(std::string_view rest);
    // This component, the member of its scope or the only component below it of that name.
    TComponentHelper* FindNamedFromHere(std::string_view name);
    // A component of this name below this one, outside inline frames below it (a frame itself is
    // a member).
    TComponentHelper* FindMember(std::string_view name);
    TComponentHelper* FindOnlyNamed(std::string_view name);
    void CollectNamed(std::string_view name, std::vector<TComponentHelper*>& found);
    // The component a dotted component path ("FrameB.grp") names; what follows is ignored.
    TComponentHelper* FindComponentNamed(std::string_view path);
};

// Each leaf item of one value under its path (a property, a list element or an item's property).
void ForEachValuePath(const std::string& path, TCHValue& value, const TItemVisitor& visit);

}  // namespace localizer
