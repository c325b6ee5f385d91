/*
 * Turns a loaded project into lists of text items, one list per source file. FormTextModule walks
 * a form's item tree and keeps only string-class properties. ResourceStringTextModule lists the
 * resource strings under the .drc name, and CollectTextModules puts the forms first and the
 * resource strings last. Each item carries the original, the translation and the state as the
 * model gives them.
 */
#include "check/TextItems.h"

#include "check/CheckText.h"
#include "env/FileNames.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

// "Caption" of "Button1.Caption", "Strings[1]" of "Memo1.Lines.Strings[1]".
std::string LastPart(const std::string& path) {
    // For "Memo1.Lines.Strings[1]" the last dot comes before "Strings", which gives "Strings[1]";
    // a path without a dot is returned whole.
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace

TTextModule FormTextModule(TModuleHelper& module) { return FormTextModule(module, DisplayProjectFile(module.FileName)); }

TTextModule FormTextModule(TModuleHelper& module, std::string displayName) {
    TTextModule texts{module.FileName, std::move(displayName), {}};
    module.Root->ForEachItem([&texts](const std::string& path, TCHValue& value) {
        // Only values of the string property class are translatable texts; every other value type
        // is skipped.
        if (PropertyClassOf(value.PropType) != TPropertyClass::pcString) return;
        texts.Items.push_back({path, LastPart(path), value.Original(), value.Translation(), value.State, false});
    });
    return texts;
}

TTextModule ResourceStringTextModule(TProjectData& project) {
    // The resource strings are filed under the project's file name with the extension .drc.
    const std::string drc = ChangeFileExt(project.FileName(), ".drc");
    TTextModule texts{drc, DisplayProjectFile(drc), {}};
    const TResourceStringsHelper& strings = project.ResourceStrings;
    for (size_t i = 0; i < strings.Count(); ++i) {
        const TResourceStrListItem& item = strings.Item(i);
        // Resource strings with an identifier of 0 or below never become items.
        if (item.Identifier() <= 0) continue;
        texts.Items.push_back({item.Name(), {}, item.OriginalText(), item.TranslationText(), item.State(), true});
    }
    return texts;
}

std::vector<TTextModule> CollectTextModules(TProjectData& project) {
    std::vector<TTextModule> modules;
    for (TModuleListEntry& entry : project.Modules())
        if (entry.Module && entry.Module->Root) modules.push_back(FormTextModule(*entry.Module));
    // A project without resource strings gets no .drc module at all, rather than an empty one.
    if (project.ResourceStrings.Count() > 0) modules.push_back(ResourceStringTextModule(project));
    return modules;
}

bool HasTranslation(const TTextItem& item) { return item.State == tsTranslated || item.State == tsUnclear; }

}  // namespace localizer
