/*
 * Labels are matched by key ignoring case. Because only AddLabel adds them and it returns an
 * existing match, each key has at most one label.
 */
#include "model/project/TVersionInfo.h"

#include "env/AnsiCase.h"

namespace localizer {
bool TVersionInfoLabel::IsTranslated() const { return !AnsiSameText(Translation, Value); }

TVersionInfoLabel& TVersionInfo::AddLabel(const std::string& key, const std::string& value) {
    if (TVersionInfoLabel* existing = FindLabel(key)) return *existing;
    labels_.push_back(std::make_unique<TVersionInfoLabel>(key, value));
    return *labels_.back();
}

TVersionInfoLabel* TVersionInfo::FindLabel(const std::string& key) {
    TVersionInfoLabel* found = nullptr;
    for (auto& label : labels_)
        if (AnsiSameText(label->Key, key)) found = label.get();
    return found;
}

// Assigning a fresh object releases every label and resets all numbers and flags.
void TVersionInfo::Clear() { *this = TVersionInfo(); }

}  // namespace localizer
