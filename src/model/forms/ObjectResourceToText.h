#pragma once
// Converts a binary form in resource format (a 16-bit resource header of type 10 followed by the
// binary form "TPF0...", the binary form layout) into form text that the form reader accepts.
#include <string>
#include <string_view>

namespace localizer {

// True when the bytes start with 255, 10, 0 (a 16-bit resource header of type 10 by number).
bool IsResourceForm(std::string_view bytes);
// True when the bytes start as a resource form whose header went through a line-end conversion
// (255, 13, 10, 0 or 255, 13, 0): a binary form treated as text, no longer readable.
bool HasConvertedLineEndHeader(std::string_view bytes);

// Appends the form text to text. Raises EReadError: "Invalid stream format" (no resource header
// or signature), "Stream read error" (the data ends inside a value) or "Invalid property value"
// (an unknown value tag, a collection item without its list start, or nesting deeper than the
// form reader's limit). Strings: 8-bit strings are written byte for byte (control characters and
// the quote as #n); wide and UTF-8 strings are converted to the system ANSI code page first, so the
// text holds what the model keeps. Floats are written with the fewest digits that read back to the
// same value, with "." and the type letter (s, c, d).
void ObjectResourceToText(std::string_view bytes, std::string& text);
// The same for a binary form without the resource header ("TPF0...", as a library holds it);
// wide and UTF-8 strings go into the given code page instead when it is not 0.
void ObjectBinaryToText(std::string_view binaryForm, std::string& text, unsigned codePage = 0);

}  // namespace localizer
