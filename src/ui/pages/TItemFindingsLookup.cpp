/*
 * Answers whether the workbench's checks found something in an item by looking up the item's
 * address in a set of unit addresses. Every ProgressChanged from the workbench marks the set
 * stale. The next HasFindings call rebuilds it from all units that have findings and then answers.
 */
#include "ui/pages/TItemFindingsLookup.h"

#include "ui/workbench/TWorkbench.h"

namespace localizer {

TItemFindingsLookup::TItemFindingsLookup(const TWorkbench& workbench, QObject* parent)
    : QObject(parent), workbench_(workbench) {
    connect(&workbench, &TWorkbench::ProgressChanged, this, [this] { stale_ = true; });
}

bool TItemFindingsLookup::HasFindings(const TItemRef& item) const {
    if (stale_) {
        items_.clear();
        const TTranslationUnits& units = workbench_.Units();
        for (size_t i = 0; i < units.Count(); ++i) {
            if (!workbench_.Findings().HasFindings(i)) continue;
            const TTranslationUnit& unit = units.Unit(i);
            // A unit is keyed by the first of its Value, String, Resource or Label pointers that
            // is set. An item matches only when ItemAddress gives that same pointer.
            const void* address = unit.Value ? static_cast<const void*>(unit.Value)
                                  : unit.String ? static_cast<const void*>(unit.String)
                                  : unit.Resource ? static_cast<const void*>(unit.Resource)
                                                  : static_cast<const void*>(unit.Label);
            items_.insert(address);
        }
        stale_ = false;
    }
    const void* address = ItemAddress(item);
    // An item without an address, such as the empty item, never has findings.
    return address && items_.count(address) > 0;
}

}  // namespace localizer
