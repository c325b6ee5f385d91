#pragma once
// The class library's conversion of form text into a binary form ("TPF0", the binary form layout),
// and into a binary form in resource format (the 16-bit resource header: 255, 10, 0, the root's
// class name in upper case and a 0 byte, the memory flags 0x1030, the 32-bit size of the form).
#include <string>
#include <string_view>

#include "env/TStream.h"

namespace localizer {

// Converts the text from the stream's position and appends the binary form to out. Parse errors
// are EParserError ("... on line n"), integer conversion errors EConvertError. The conversion
// completes in out before the caller writes anything.
void ObjectTextToBinary(TStream& input, std::string& out);
// The same with the resource header in front.
void ObjectTextToResource(TStream& input, std::string& out);

}  // namespace localizer
