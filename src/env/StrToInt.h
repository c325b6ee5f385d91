#pragma once
// Delphi's StrToInt: leading spaces, one sign, decimal digits or hexadecimal after "$", "x" or "0x";
// 32-bit range (hexadecimal up to $FFFFFFFF, which wraps). The text ends at a zero byte.
#include <string_view>

namespace localizer {

// Raises EConvertError "'%s' is not a valid integer value".
int StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int& value);

}  // namespace localizer
