#include "model/forms/TComponentHelper.h"

#include <algorithm>

#include "env/StrToInt.h"
#include "model/project/ApplicationHandleException.h"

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

}  // namespace

TComponentHelper::TComponentHelper(TComponentHelper* parent, TModuleHelper* module)
    : Parent(parent), Module(module ? module : parent ? parent->Module : nullptr) {
    if (parent) parent->Children.emplace_back(this);
}

TComponentHelper::~TComponentHelper() = default;

TComponentHelper& TComponentHelper::AddChild() { return *new TComponentHelper(this, Module); }

void TComponentHelper::DeleteChild(TComponentHelper* child) {
    auto it = std::find_if(Children.begin(), Children.end(), [child](const auto& c) { return c.get() == child; });
    if (it != Children.end()) Children.erase(it);
}

void AddValuePaths(std::vector<std::string>& paths, const std::string& path, const TCHValue& value) {
    switch (value.PropType) {
        case ptUnknown: throw Exception(SInternalError);
        case ptCollection:
            for (size_t i = 0; i < value.CollectionItems.size(); ++i) {
                const TComponentHelper& item = *value.CollectionItems[i];
                const std::string prefix = path + Enclosed('[', i, ']') + ".";
                for (const auto& property : item.Properties) AddValuePaths(paths, prefix + property->Name, *property);
            }
            break;
        case ptList:
            for (size_t i = 0; i < value.Elements.size(); ++i)
                AddValuePaths(paths, path + Enclosed('[', i, ']'), *value.Elements[i]);
            break;
        default: paths.push_back(path);
    }
}

void TComponentHelper::ItemPaths(std::vector<std::string>& paths) const {
    paths.clear();
    AddItemPaths(paths, Name);
}

void TComponentHelper::AddItemPaths(std::vector<std::string>& paths, const std::string& path) const {
    for (const auto& property : Properties) {
        try {
            AddValuePaths(paths, path + "." + property->Name, *property);
        } catch (const std::exception& error) {
            ApplicationHandleException(error);
        }
    }
    for (size_t i = 0; i < Children.size(); ++i) {
        const TComponentHelper& child = *Children[i];
        child.AddItemPaths(paths, child.Name.empty() ? Name + Enclosed('{', i, '}') : child.Name);
    }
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
    if (head == 0) return nullptr;
    if (SameText(path.substr(0, head), Name) && head < path.size())
        if (TCHValue* found = FindValue(path.substr(head))) return found;
    for (const auto& child : Children)
        if (TCHValue* found = child->FindValue(path)) return found;
    return nullptr;
}

TComponentHelper* TComponentHelper::FindNamed(std::string_view name) {
    if (SameText(Name, name)) return this;
    for (const auto& child : Children)
        if (TComponentHelper* found = child->FindNamed(name)) return found;
    return nullptr;
}

TComponentHelper* TComponentHelper::FindComponent(std::string_view path) {
    const size_t bracket = path.find_first_of("[{");
    if (bracket == std::string_view::npos) {
        if (path.find('>') != std::string_view::npos) path = AfterLastGt(path);
        if (path.empty() || path.front() == '.') return nullptr;
        const size_t head = IdentLength(path);
        if (head == 0) return nullptr;
        return FindNamed(path.substr(0, head));
    }
    const std::string_view before = path.substr(0, bracket);
    std::string_view rest = path.substr(bracket + 1);
    size_t digits = 0;
    while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
    const int index = StrToInt(rest.substr(0, digits));
    rest = rest.substr(digits);
    while (!rest.empty() && (rest.front() == ']' || rest.front() == '}')) rest = rest.substr(1);
    TComponentHelper* found = nullptr;
    if (path[bracket] == '{') {
        if (index < 0 || static_cast<size_t>(index) >= Children.size()) RaiseListIndexError(index);
        found = Children[static_cast<size_t>(index)].get();
    } else {
        TCHValue* value = FindValue(before);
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
