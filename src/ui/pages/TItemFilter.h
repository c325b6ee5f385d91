#pragma once
// What the filter above an item grid lets through: items in one state (or with findings of the
// checks) whose original or translation holds a text, ignoring case.
#include <QString>

namespace localizer {

enum class TStateFilter { sfAll, sfUntranslated, sfUnclear, sfTranslated, sfProtected, sfWithFindings };

struct TItemFilter {
    TStateFilter State = TStateFilter::sfAll;
    QString Text;

    bool LetsAllThrough() const { return State == TStateFilter::sfAll && Text.isEmpty(); }
    bool operator==(const TItemFilter&) const = default;
};

}  // namespace localizer
