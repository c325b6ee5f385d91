#include "interchange/XliffStates.h"

#include "model/forms/FormModelTypes.h"

namespace localizer {

const char* XliffTargetState(int32_t state) {
    switch (state) {
        case tsTranslated: return "translated";
        case tsUnclear: return "needs-review-translation";
        default: return nullptr;
    }
}

int32_t StateFromXliff(std::string_view state) {
    if (state == "new" || state == "needs-translation") return tsUntranslated;
    if (state.empty() || state == "translated" || state == "final" || state == "signed-off") return tsTranslated;
    return tsUnclear;
}

}  // namespace localizer
