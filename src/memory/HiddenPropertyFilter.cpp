/*
 * Wraps TdatHighLighting::IsHidden in a closure that caches each answer by normalized path, in a
 * map shared by every copy of the closure, so paths differing only in index parts query once.
 */
#include "memory/HiddenPropertyFilter.h"

#include <memory>
#include <unordered_map>

#include "memory/PropertyPattern.h"
#include "memory/TdatHighLighting.h"

namespace localizer {

std::function<bool(const std::string& itemPath)> HiddenPropertyFilter(TdatHighLighting& highlighting) {
    auto hidden = std::make_shared<std::unordered_map<std::string, bool>>();
    return [&highlighting, hidden](const std::string& path) {
        auto [known, isNew] = hidden->emplace(NormalizePropertyPath(path), false);
        if (isNew) known->second = highlighting.IsHidden(path);
        return known->second;
    };
}

}  // namespace localizer
