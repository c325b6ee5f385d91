#pragma once
// The number of resources a library holds, read back with our PE reader.
#include <string>

#include "restools/TExefile.h"
#include "restools/TPESection.h"

namespace localizer::bench {

inline int CountResources(const std::string& library) {
    const TExefile module(library);
    int count = 0;
    const TPEResourceDirectory& root = module.ResourceSection().Root();
    for (int t = 0; t < root.DirectoryCount(); ++t)
        for (int n = 0; n < root.Directories(t).DirectoryCount(); ++n) count += root.Directories(t).Directories(n).DataEntryCount();
    return count;
}

}  // namespace localizer::bench
