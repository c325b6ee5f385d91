#pragma once
// The stream and file errors of the class library.
#include "env/Exception.h"

namespace localizer {

// "Stream read error"
LOCALIZER_DECLARE_ERROR(EReadError, EFileError);
inline constexpr const char* SReadError = "Stream read error";
// "Stream write error"
LOCALIZER_DECLARE_ERROR(EWriteError, EFileError);
// "Cannot open file %s"
LOCALIZER_DECLARE_ERROR(EFOpenError, EFileError);
// "Cannot create file %s"
LOCALIZER_DECLARE_ERROR(EFCreateError, EFileError);

}  // namespace localizer
