/*
 * Walks a form's component tree depth-first. For each component that draws accelerators, it
 * compares whether the caption marks an accelerator in the original and in the translation. Unless
 * the component is an action list, it also looks for children whose shipped captions mark the same
 * key. One AcceleratorWalk holds the module name, both code pages and the report for the whole
 * walk. Shipped builds a Caption record for each child, and clashes are found per parent through a
 * map keyed by the upper-cased key.
 */
#include "check/AcceleratorCheck.h"

#include <map>
#include <utility>

#include "check/CheckText.h"
#include "model/forms/ComponentPath.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/Format.h"
#include "model/forms/Accelerator.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"

namespace localizer {
namespace {

// One caption as it is compared among its siblings: the item path, the UTF-8 text for messages,
// and the key that detects clashes.
struct Caption {
    std::string Path;
    std::string Shipped;  // UTF-8
    std::string Key;      // in the language's code page
};

class AcceleratorWalk {
public:
    AcceleratorWalk(const std::string& module, const TTextCodePages& codePages, TCheckReport& report)
        : module_(module), codePage_(codePages.Translation), originalPage_(codePages.Original),
          report_(report) {}

    // Checks the component's own caption against its original, then its children against each
    // other, then recurses. Each parent's set of children is therefore compared once.
    void Component(const TComponentHelper& component) {
        if (const TCHPropertyItem* caption = CaptionOf(component)) CompareWithOriginal(component, *caption);
        if (!IsActionList(component)) CompareChildren(component);
        for (const auto& child : component.Children) Component(*child);
    }

private:
    // Only a string-class Caption property of a component that draws accelerators takes part;
    // anything else yields null and is skipped by both checks.
    static const TCHPropertyItem* CaptionOf(const TComponentHelper& component) {
        if (!DrawsAccelerators(component)) return nullptr;
        const TCHPropertyItem* caption = component.FindProperty("Caption");
        return caption && PropertyClassOf(caption->PropType) == TPropertyClass::pcString ? caption : nullptr;
    }

    static bool IsActionList(const TComponentHelper& component) {
        const std::string& name = component.ClassName;
        // A case-insensitive suffix test on the class name; a name shorter than ten characters
        // never matches.
        return name.size() >= 10 && SameText(std::string_view(name).substr(name.size() - 10), "ActionList");
    }

    // Both the translated and the unclear state count, since in both the translation is what
    // ships.
    static bool Translated(const TCHValue& value) { return value.State == tsTranslated || value.State == tsUnclear; }

    Caption Shipped(const TComponentHelper& component, const TCHValue& value) const {
        // The display text is decoded in the page of whichever text ships. The key, though, is
        // always computed in the translation's page, so shipped originals and translations are
        // keyed in one page.
        const unsigned textPage = Translated(value) ? codePage_ : originalPage_;
        return {ComponentPath(component) + ".Caption", Utf8Of(textPage, value.EffectiveValue()),
                AcceleratorKey(value.EffectiveValue(), codePage_)};
    }

    void CompareChildren(const TComponentHelper& parent) {
        // The first sibling that marks a key keeps it. Each later one is reported against that
        // first; for example, "&File" then "&Find" gives one error at the second, naming the
        // first.
        std::map<std::string, Caption> seen;
        for (const auto& child : parent.Children) {
            const TCHPropertyItem* caption = CaptionOf(*child);
            if (!caption) continue;
            Caption shipped = Shipped(*child, *caption);
            // A caption that marks no key cannot clash.
            if (shipped.Key.empty()) continue;
            auto [first, isNew] = seen.emplace(shipped.Key, shipped);
            if (isNew) continue;
            // The arguments follow the order of ftAcceleratorClash: key, this caption, the first
            // holder's path, the first holder's caption.
            std::vector<std::string> arguments = {InQuotes(Utf8Of(codePage_, shipped.Key)), InQuotes(shipped.Shipped),
                                                  first->second.Path, InQuotes(first->second.Shipped)};
            std::string message = Format("Accelerator %s of %s is also used by %s (%s)",
                                         {arguments[0], arguments[1], arguments[2], arguments[3]});
            report_.AddError(module_, shipped.Path, kAcceleratorCheck, std::move(message),
                             TFindingText::ftAcceleratorClash, std::move(arguments));
        }
    }

    void CompareWithOriginal(const TComponentHelper& component, const TCHValue& caption) {
        // An untranslated caption ships its original and cannot differ from it.
        if (!Translated(caption)) return;
        // Each side is looked up in its own code page. Only presence is compared, so a changed key
        // is no finding; only a dropped or added mark is.
        const bool originalMarks = !AcceleratorKey(caption.Original(), originalPage_).empty();
        const bool translationMarks = !AcceleratorKey(caption.Translation(), codePage_).empty();
        if (originalMarks == translationMarks) return;
        const std::string original = InQuotes(Utf8Of(originalPage_, caption.Original()));
        const std::string translation = InQuotes(Utf8Of(codePage_, caption.Translation()));
        report_.AddWarning(module_, ComponentPath(component) + ".Caption", kAcceleratorCheck,
                           originalMarks
                               ? Format("The original %s marks an accelerator, the translation %s does not",
                                        {original, translation})
                               : Format("The translation %s marks an accelerator, the original %s does not",
                                        {translation, original}),
                           TFindingText::ftAcceleratorDiffers, {original, translation});
    }

    std::string module_;
    unsigned codePage_;
    unsigned originalPage_;
    TCheckReport& report_;
};

}  // namespace

void CheckAccelerators(TModuleHelper& module, const std::string& displayName, const TTextCodePages& codePages,
                       TCheckReport& report) {
    // A module without a root component has nothing to check.
    if (!module.Root) return;
    AcceleratorWalk(displayName, codePages, report).Component(*module.Root);
}

}  // namespace localizer
