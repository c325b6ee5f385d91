#pragma once
// The accelerator a caption marks: the character after a single "&"; a doubled "&&" is text.
#include <string>
#include <string_view>

namespace localizer {

// The marked character (a whole double-byte character in such code pages), upper-cased in the
// code page; empty when the text marks none. The first single "&" counts.
std::string AcceleratorKey(std::string_view text, unsigned codePage);

}  // namespace localizer
