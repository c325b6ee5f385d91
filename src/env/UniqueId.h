#pragma once
// Unique identifiers for keys and database rows.
#include <string>

namespace localizer {

// A random (version 4) GUID in its standard text form, "{XXXXXXXX-XXXX-4XXX-XXXX-XXXXXXXXXXXX}",
// upper-case hexadecimal as StringFromGUID2 writes it.
std::string NewGuidText();
// The GUID of the current base (without braces), "-" and a counter 01..FF; a new base is
// made after every 255 identifiers.
std::string NewUniqueID();

}  // namespace localizer
