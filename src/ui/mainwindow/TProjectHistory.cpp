/*
 * Keeps the five most recent project files in the settings store and rewrites all slots on every
 * change.
 */
#include "ui/mainwindow/TProjectHistory.h"

#include <algorithm>

#include "env/AnsiCase.h"
#include "env/TranslatorRegistry.h"

namespace localizer {
namespace {

// Slot 3 is "ProjHist3".
std::string ValueName(int slot) { return "ProjHist" + std::to_string(slot); }

}  // namespace

std::vector<std::string> ReadProjectHistory() {
    std::vector<std::string> entries;
    for (int slot = 0; slot < kProjectHistorySize; ++slot)
        entries.push_back(TranslatorRegistry().ReadStringDef(ValueName(slot), ""));
    return entries;
}

void AddToHistory(const std::string& fileName) {
    std::vector<std::string> entries = ReadProjectHistory();
    // Every case-insensitive match is removed. Example: [a,b,c,d,e] plus c gives [c,a,b,d,e]; plus
    // f gives [f,a,b,c,d], with the oldest dropped by the resize.
    std::erase_if(entries, [&](const std::string& entry) { return AnsiSameText(entry, fileName); });
    entries.insert(entries.begin(), fileName);
    entries.resize(kProjectHistorySize);
    for (int slot = 0; slot < kProjectHistorySize; ++slot)
        TranslatorRegistry().WriteString(ValueName(slot), entries[static_cast<size_t>(slot)]);
}

}  // namespace localizer
