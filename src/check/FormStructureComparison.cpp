/*
 * Walks a form's component tree and its library counterpart side by side from the roots, reporting
 * each structural difference as a stale-library error. Components compares classes and, when they
 * agree, goes on through Properties and Children. Properties descends into collections, whose
 * items are compared by position through CollectionItems, which calls Properties again. Each level
 * is also scanned from the library's side for items the current form lacks. Each missing item is
 * therefore reported from the side that has it.
 */
#include "check/FormStructureComparison.h"

#include <algorithm>

#include "check/TCheckReport.h"
#include "env/AnsiCase.h"
#include "env/Format.h"
#include "model/forms/ComponentPath.h"
#include "model/forms/TComponentHelper.h"

namespace localizer {
namespace {

class StructureComparison {
public:
    StructureComparison(const std::string& module, TCheckReport& report) : module_(module), report_(report) {}

    void Components(const TComponentHelper& current, const TComponentHelper& library, const std::string& path) {
        // On a class mismatch, neither properties nor children are compared, so a component of
        // another class yields a single error.
        if (!SameText(current.ClassName, library.ClassName)) {
            Error(path, Format("Component %s is %s in the form but %s in the library",
                               {path, current.ClassName, library.ClassName}));
            return;
        }
        Properties(current, library, path);
        Children(current, library);
    }

private:
    void Error(const std::string& path, std::string message) {
        report_.AddError(module_, path, kStaleLibraryCheck, std::move(message));
    }

    // The library's child that stands for the current one: same name, or for an unnamed one the
    // unnamed child at the same position.
    static const TComponentHelper* Counterpart(const TComponentHelper& library, const TComponentHelper& child,
                                               size_t index) {
        // An unnamed child matches only an unnamed library child at the same index. For example,
        // the third child finds nothing if index 2 of the library is named or absent.
        if (child.Name.empty())
            return index < library.Children.size() && library.Children[index]->Name.empty()
                       ? library.Children[index].get()
                       : nullptr;
        // A named child matches by case-insensitive name anywhere among the library's children, so
        // a changed order is no difference.
        for (const auto& candidate : library.Children)
            if (SameText(candidate->Name, child.Name)) return candidate.get();
        return nullptr;
    }

    void Children(const TComponentHelper& current, const TComponentHelper& library) {
        for (size_t i = 0; i < current.Children.size(); ++i) {
            const TComponentHelper& child = *current.Children[i];
            const std::string path = ComponentPath(child);
            if (const TComponentHelper* other = Counterpart(library, child, i)) {
                Components(child, *other, path);
            } else if (!child.UserAdded) {
                Error(path, Format("The library's form lacks the component %s (%s)", {path, child.ClassName}));
            }
        }
        // The reverse pass calls Counterpart with the sides swapped, so unnamed library children
        // match by the same index rule. A library child that does match was already compared in
        // the first loop.
        for (size_t i = 0; i < library.Children.size(); ++i) {
            const TComponentHelper& child = *library.Children[i];
            if (Counterpart(current, child, i)) continue;
            // The path is built from the library's component, since the current form has none.
            const std::string path = ComponentPath(child);
            Error(path, Format("The library's form has the component %s (%s), which the form does not have",
                               {path, child.ClassName}));
        }
    }

    void Properties(const TComponentHelper& current, const TComponentHelper& library, const std::string& path) {
        for (const auto& property : current.Properties) {
            // User-defined properties of the current form are not compared.
            if (property->UserDefined) continue;
            const std::string name = path + "." + property->Name;
            const TCHPropertyItem* other = library.FindProperty(property->Name);
            if (!other) {
                Error(name, Format("The library's form lacks the property %s", {name}));
            } else if (property->PropType == ptCollection && other->PropType == ptCollection) {
                CollectionItems(*property, *other, name);
            }
        }
        // Only the name is looked up, so a library property that the current form has as
        // user-defined is not reported.
        for (const auto& property : library.Properties) {
            if (current.FindProperty(property->Name)) continue;
            const std::string name = path + "." + property->Name;
            Error(name, Format("The library's form has the property %s, which the form does not have", {name}));
        }
    }

    void CollectionItems(const TCHValue& current, const TCHValue& library, const std::string& path) {
        // Items up to the shorter count are compared by position. For example, 3 current items and
        // 5 library items compare indexes 0 to 2, then report library items 3 and 4.
        const size_t common = std::min(current.CollectionItems.size(), library.CollectionItems.size());
        for (size_t i = 0; i < common; ++i)
            Properties(*current.CollectionItems[i], *library.CollectionItems[i],
                       path + Enclosed('[', static_cast<long long>(i), ']'));
        for (size_t i = common; i < current.CollectionItems.size(); ++i) {
            // A user-added extra item of the current form is not reported.
            if (current.CollectionItems[i]->UserAdded) continue;
            const std::string item = path + Enclosed('[', static_cast<long long>(i), ']');
            Error(item, Format("The library's form lacks the collection item %s", {item}));
        }
        for (size_t i = common; i < library.CollectionItems.size(); ++i) {
            const std::string item = path + Enclosed('[', static_cast<long long>(i), ']');
            Error(item, Format("The library's form has the collection item %s, which the form does not have", {item}));
        }
    }

    // Held by reference. The temporary comparison lives only for the call in CompareFormStructure,
    // while the caller's string is alive.
    const std::string& module_;
    TCheckReport& report_;
};

}  // namespace

void CompareFormStructure(const TComponentHelper& current, const TComponentHelper& library, const std::string& module,
                          TCheckReport& report) {
    // The root is identified by its name alone, and its properties' paths are built on it.
    StructureComparison(module, report).Components(current, library, current.Name);
}

}  // namespace localizer
