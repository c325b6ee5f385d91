#pragma once
// Errors of the database layer.
#include "env/Exception.h"

namespace localizer {

// Misuse of a table or a field (closed table, not editing, a required field left empty).
LOCALIZER_DECLARE_ERROR(EDatabaseError, Exception);
// An error of the store itself: it cannot be opened, a statement failed, it stayed locked.
LOCALIZER_DECLARE_ERROR(EDBEngineError, EDatabaseError);
// A row whose key another row already has.
LOCALIZER_DECLARE_ERROR(EKeyViolation, EDBEngineError);

inline constexpr const char* SFieldNotFound = "Field '%s' not found";

}  // namespace localizer
