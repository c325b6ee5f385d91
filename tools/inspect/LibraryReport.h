#pragma once
// The listing of a library's contents: resources, forms with their captions, strings, version.
#include <ostream>

#include "LibraryContents.h"

namespace localizer {

void PrintLibraryContents(std::ostream& out, const LibraryContents& contents);

}  // namespace localizer
