/*
 * Holds the single search settings object of the run, created on first use.
 */
#include "ui/shared/TSearchSettings.h"

namespace localizer {

TSearchSettings& SearchSettings() {
    static TSearchSettings settings;
    return settings;
}

}  // namespace localizer
