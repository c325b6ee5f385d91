#pragma once
// What an accelerator is: the character after a single "&" in the text of a component that draws
// accelerators. The form check and the duplicate-shortcut scan both ask here.
#include <string>
#include <string_view>

namespace localizer {

class TComponentHelper;

// The marked character (a whole double-byte character in such code pages), upper-cased in the
// code page; empty when the text marks none. "&&" is an ampersand; an "&" before a blank or at
// the end marks nothing. The first "&" that marks a character counts.
std::string AcceleratorKey(std::string_view text, unsigned codePage);

// False for components that draw their texts as they are: print controls (the QuickReport
// classes TQR...) and controls whose ShowAccelChar is False.
bool DrawsAccelerators(const TComponentHelper& component);

}  // namespace localizer
