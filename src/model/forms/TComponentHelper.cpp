/*
 * Holds the component tree of a form and resolves item paths against it. ForEachItem visits each
 * component's properties and then its children, building each leaf's path in one reused buffer;
 * ItemPaths collects those paths. FindValue and FindComponent parse paths step by step: ".name" is
 * a property, "{i}" an unnamed child by position, "[i]" a list element or collection item, and a
 * bare identifier a component found by name. Dotted steps reach into inline frames through
 * FindMember. Unknown names yield null, while an out-of-range "{i}" child index raises the list
 * index error.
 */
#include "model/forms/TComponentHelper.h"

#include <algorithm>

#include "env/StrToInt.h"
#include "model/forms/ComponentPath.h"
#include "model/forms/TModuleHelper.h"

namespace localizer {
namespace {

inline bool IsIdentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view AfterLastGt(std::string_view path) {
    const size_t gt = path.rfind('>');
    return gt == std::string_view::npos ? path : path.substr(gt + 1);
}

size_t IdentLength(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && IsIdentChar(text[n])) ++n;
    return n;
}

// Visits the leaves below the value, whose path the buffer holds; each level appends its part to
// the buffer and takes it back, so that paths are built without a string per level.
void VisitValuePaths(std::string& path, TCHValue& value, const TItemVisitor& visit) {
    const size_t length = path.size();
    switch (value.PropType) {
        // A value whose type was never set cannot be given a path. ForEachItem catches this error
        // and reports it for the module.
        case ptUnknown: throw Exception(SInternalError);
        case ptCollection:
            for (size_t i = 0; i < value.CollectionItems.size(); ++i) {
                // A collection item adds "[i]." and then the property name, so a collection at
                // "X.Items" yields paths such as "X.Items[0].Caption". The prefix marks where each
                // property name starts.
                path += Enclosed('[', static_cast<long long>(i), ']');
                path += '.';
                const size_t prefix = path.size();
                for (const auto& property : value.CollectionItems[i]->Properties) {
                    path += property->Name;
                    VisitValuePaths(path, *property, visit);
                    // Cutting the buffer back to the prefix lets the next property name replace
                    // this one.
                    path.resize(prefix);
                }
                path.resize(length);
            }
            break;
        case ptList:
            for (size_t i = 0; i < value.Elements.size(); ++i) {
                // A list element adds only "[i]", with no dot, so nested lists give paths like
                // "P[0][1]".
                path += Enclosed('[', static_cast<long long>(i), ']');
                VisitValuePaths(path, *value.Elements[i], visit);
                path.resize(length);
            }
            break;
        // Every other type is a leaf and is visited with the path built so far.
        default: visit(path, value);
    }
}

}  // namespace

TComponentHelper::TComponentHelper(TComponentHelper* parent, TModuleHelper* module)
    : Parent(parent), Module(module ? module : parent ? parent->Module : nullptr) {
    // The parent's unique_ptr takes ownership here, so a component given a parent must be
    // heap-allocated and must not be owned anywhere else.
    if (parent) parent->Children.emplace_back(this);
}

TComponentHelper::~TComponentHelper() = default;

TComponentHelper& TComponentHelper::AddChild() { return *new TComponentHelper(this, Module); }

void TComponentHelper::DeleteChild(TComponentHelper* child) {
    auto it = std::find_if(Children.begin(), Children.end(), [child](const auto& c) { return c.get() == child; });
    // Erasing the unique_ptr destroys the child and its whole subtree. A pointer that is not among
    // the children is ignored.
    if (it != Children.end()) Children.erase(it);
}

void ForEachValuePath(const std::string& path, TCHValue& value, const TItemVisitor& visit) {
    std::string buffer = path;
    VisitValuePaths(buffer, value, visit);
}

void TComponentHelper::ItemPaths(std::vector<std::string>& paths) const {
    paths.clear();
    // The const_cast is needed only because ForEachItem is non-const. This visitor only copies the
    // path.
    const_cast<TComponentHelper*>(this)->ForEachItem([&](const std::string& path, TCHValue&) { paths.push_back(path); });
}

void TComponentHelper::ForEachItem(const TItemVisitor& visit) {
    // Every path starts with the component path and a dot. Each property resizes the buffer back
    // to this prefix before appending its own name.
    std::string path = ComponentPath(*this) + ".";
    const size_t prefix = path.size();
    for (const auto& property : Properties) {
        path.resize(prefix);
        path += property->Name;
        // An error in one property is reported, and the walk goes on with the next property and
        // then the children.
        try {
            VisitValuePaths(path, *property, visit);
        } catch (const std::exception& error) {
            WarnOfModule(Module, error.what());
        }
    }
    for (const auto& child : Children) child->ForEachItem(visit);
}

TCHPropertyItem* TComponentHelper::FindProperty(std::string_view name) const {
    for (const auto& property : Properties)
        if (SameText(property->Name, name)) return property.get();
    return nullptr;
}

TCHPropertyItem& TComponentHelper::FindOrAddProperty(std::string_view name, TPropertyType type, bool userDefined) {
    if (TCHPropertyItem* found = FindProperty(name)) return *found;
    Properties.push_back(std::make_unique<TCHPropertyItem>(std::string(name), type, userDefined));
    return *Properties.back();
}

TCHValue* TComponentHelper::FindValue(std::string_view path) {
    // Only the part after the last '>' is resolved, so "A>B.Caption" looks up "B.Caption" from
    // this component.
    if (path.find('>') != std::string_view::npos) path = AfterLastGt(path);
    if (path.empty()) return nullptr;
    if (path.front() == '.') {
        const std::string_view rest = path.substr(1);
        size_t head = 0;
        while (head < rest.size() && (IsIdentChar(rest[head]) || rest[head] == '.')) ++head;
        TCHPropertyItem* property = FindProperty(rest.substr(0, head));
        if (!property) return nullptr;
        if (head == rest.size()) return property;
        return property->FindSub(rest.substr(head));
    }
    // "{i}" picks the i-th child. Digits are taken only up to the closing brace, so "{12}.Caption"
    // gives index 12 and resolves ".Caption" in that child.
    if (path.front() == '{') {
        const size_t close = path.find('}');
        const std::string_view head = path.substr(0, close == std::string_view::npos ? path.size() : close + 1);
        std::string digits;
        for (char c : head)
            if (IsDigit(c)) digits.push_back(c);
        const int index = StrToInt(digits);
        if (index < 0 || static_cast<size_t>(index) >= Children.size()) RaiseListIndexError(index);
        return Children[static_cast<size_t>(index)]->FindValue(path.substr(head.size()));
    }
    const size_t head = IdentLength(path);
    // A bare name with nothing after it names a component, not a value, so it yields null here.
    if (head == 0 || head == path.size()) return nullptr;
    TComponentHelper* component = FindNamedFromHere(path.substr(0, head));
    return component ? component->FindValueBelow(path.substr(head)) : nullptr;
}

TCHValue* TComponentHelper::FindValueBelow(std::string_view rest) {
    if (TCHValue* found = FindValue(rest)) return found;
    // If the rest is not a value of this component itself, an inline frame tries ".member..." as a
    // path into one of its members.
    if (Kind != ckInline || rest.front() != '.') return nullptr;
    const std::string_view path = rest.substr(1);
    const size_t head = IdentLength(path);
    if (head == 0 || head == path.size()) return nullptr;
    TComponentHelper* member = FindMember(path.substr(0, head));
    return member ? member->FindValueBelow(path.substr(head)) : nullptr;
}

TComponentHelper* TComponentHelper::FindNamedFromHere(std::string_view name) {
    // The search order is this component, then a member of its scope, then a name held by exactly
    // one component anywhere below.
    if (SameText(Name, name)) return this;
    if (TComponentHelper* member = FindMember(name)) return member;
    return FindOnlyNamed(name);
}

TComponentHelper* TComponentHelper::FindMember(std::string_view name) {
    for (const auto& child : Children) {
        if (SameText(child->Name, name)) return child.get();
        // An inline frame is matched by its name, but its contents are not searched here. They are
        // reached by an explicit dotted step in FindValueBelow or FindComponentNamed.
        if (child->Kind == ckInline) continue;
        if (TComponentHelper* found = child->FindMember(name)) return found;
    }
    return nullptr;
}

TComponentHelper* TComponentHelper::FindOnlyNamed(std::string_view name) {
    std::vector<TComponentHelper*> found;
    CollectNamed(name, found);
    // A name held by no component, or by several components below, yields null, so an ambiguous
    // name resolves nothing.
    return found.size() == 1 ? found.front() : nullptr;
}

void TComponentHelper::CollectNamed(std::string_view name, std::vector<TComponentHelper*>& found) {
    for (const auto& child : Children) {
        if (SameText(child->Name, name)) found.push_back(child.get());
        child->CollectNamed(name, found);
    }
}

TComponentHelper* TComponentHelper::FindComponentNamed(std::string_view path) {
    size_t head = IdentLength(path);
    if (head == 0) return nullptr;
    TComponentHelper* component = FindNamedFromHere(path.substr(0, head));
    // Each ".member" step descends only while the current component is an inline frame that has
    // that member. The first failing step ends the walk. For example, "FrameB.grp.Caption" gives
    // grp when FrameB is inline and grp is not.
    while (component && component->Kind == ckInline && head < path.size() && path[head] == '.') {
        const std::string_view rest = path.substr(head + 1);
        const size_t length = IdentLength(rest);
        TComponentHelper* member = length ? component->FindMember(rest.substr(0, length)) : nullptr;
        if (!member) break;
        component = member;
        head += 1 + length;
    }
    return component;
}

TComponentHelper* TComponentHelper::FindComponent(std::string_view path) {
    if (path.find('>') != std::string_view::npos) path = AfterLastGt(path);
    // Only the first bracket is parsed here. Whatever follows its closing brackets is resolved
    // recursively from the component found.
    const size_t bracket = path.find_first_of("[{");
    if (bracket == std::string_view::npos) return FindComponentNamed(path);
    const std::string_view before = path.substr(0, bracket);
    std::string_view rest = path.substr(bracket + 1);
    size_t digits = 0;
    while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
    const int index = StrToInt(rest.substr(0, digits));
    rest = rest.substr(digits);
    while (!rest.empty() && (rest.front() == ']' || rest.front() == '}')) rest = rest.substr(1);
    TComponentHelper* found = nullptr;
    if (path[bracket] == '{') {
        // An empty part before '{' means a child of this component.
        TComponentHelper* owner = before.empty() ? this : FindComponentNamed(before);
        if (!owner) return nullptr;
        if (index < 0 || static_cast<size_t>(index) >= owner->Children.size()) RaiseListIndexError(index);
        found = owner->Children[static_cast<size_t>(index)].get();
    } else {
        TCHValue* value = FindValue(before);
        // An out-of-range collection index here yields null, unlike the '{' case, which raises the
        // list index error.
        if (value && value->PropType == ptCollection && index >= 0 && static_cast<size_t>(index) < value->CollectionItems.size())
            found = value->CollectionItems[static_cast<size_t>(index)].get();
    }
    if (found && !rest.empty()) return found->FindComponent(rest);
    return found;
}

void TComponentHelper::ResetAll() {
    for (auto& property : Properties) property->ResetAll();
    for (auto& child : Children) child->ResetAll();
}

}  // namespace localizer
