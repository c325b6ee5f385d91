#pragma once
// Replaces a file as a whole: the bytes go to a temporary file in the same directory, which is
// then renamed over the target, so an interrupted write never leaves a truncated file.
#include <string>
#include <string_view>

namespace localizer {

// The file keeps its permissions; a new one gets those of an ordinary create. The directory's
// listing stays current. Raises EFCreateError "Cannot create file %s" when the file cannot be
// written. The temporary file has a unique name, or the given one, which is overwritten and gone
// afterwards.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes,
                         const std::string& temporaryName = {});

}  // namespace localizer
