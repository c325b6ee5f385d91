#pragma once
// A component of a form as the program creates it: the properties of its ancestor form or frame
// with those of the form file over them. Each property keeps the module and item path it comes
// from, so a shown text leads back to its translatable item.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

class TCHValue;
class TComponentHelper;
class TModuleHelper;

struct TMergedProperty {
    std::string Name;                      // as in the form file ("Font.Height")
    const TCHValue* Value = nullptr;
    const TModuleHelper* Module = nullptr;  // the module whose form file holds it
    std::string ItemPath;                   // its item path in that module
};

struct TMergedComponent {
    std::string Name;
    std::string ClassName;
    bool Inline = false;  // an inline frame
    std::vector<TMergedProperty> Properties;
    std::vector<std::unique_ptr<TMergedComponent>> Children;

    const TMergedProperty* Find(std::string_view name) const;
    // The value text (the translation where the item is translated, when asked), if the
    // property is there.
    std::optional<std::string> Text(std::string_view name, bool translated) const;
};

// Finds the form files a form is made of: the ancestor of a form and the frame of a class.
class ILayoutSources {
public:
    virtual ~ILayoutSources() = default;
    // The module of the form this one inherits from; null when there is none or it is unknown.
    virtual const TModuleHelper* Ancestor(const TModuleHelper& module) const = 0;
    // The module whose form is of this class (a frame); null when the project has none.
    virtual const TModuleHelper* FormOfClass(std::string_view className) const = 0;
};

// The module's form with its ancestors and inline frames merged in.
std::unique_ptr<TMergedComponent> MergeForm(const TModuleHelper& module, const ILayoutSources& sources);

}  // namespace localizer
