#pragma once
// The test-load of a written library: what LoadLibraryEx with LOAD_LIBRARY_AS_DATAFILE checks,
// and strictly so: the DOS and NT headers, the alignments, the section table and the bounds of
// every section, and the resource tree, which must lie inside its section.
#include <cstdint>
#include <string>
#include <string_view>

namespace localizer {

constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr uint32_t ERROR_ACCESS_DENIED = 5;
constexpr uint32_t ERROR_READ_FAULT = 30;
constexpr uint32_t ERROR_BAD_EXE_FORMAT = 193;
constexpr uint32_t ERROR_FILE_INVALID = 1006;

// 0 when the file loads; otherwise the Windows error code (ERROR_BAD_EXE_FORMAT for a damaged image,
// ERROR_FILE_INVALID for an empty file).
uint32_t LoadLibraryAsDataFile(const std::string& fileName);
// The same checks on the bytes of a file.
uint32_t ValidateDataFileImage(std::string_view bytes);

}  // namespace localizer
