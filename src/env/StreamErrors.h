#pragma once
// The stream and file errors of the class library.
#include "env/Exception.h"

namespace localizer {

LOCALIZER_DECLARE_ERROR(EReadError, EFileError);
inline constexpr const char* SReadError = "Stream read error";
LOCALIZER_DECLARE_ERROR(EWriteError, EFileError);
inline constexpr const char* SWriteError = "Stream write error";
LOCALIZER_DECLARE_ERROR(EFOpenError, EFileError);
inline constexpr const char* SFOpenError = "Cannot open file %s";
LOCALIZER_DECLARE_ERROR(EFCreateError, EFileError);
inline constexpr const char* SFCreateError = "Cannot create file %s";

}  // namespace localizer
