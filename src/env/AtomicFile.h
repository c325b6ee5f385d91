#pragma once
// Replaces a file as a whole: the bytes go to a temporary file in the same directory, which is
// then renamed over the target, so an interrupted write never leaves a truncated file.
#include <string>
#include <string_view>

namespace localizer {

// Raises EFileError "Cannot create file %s" when the file cannot be written.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes);

}  // namespace localizer
