#pragma once
// What an accelerator is: the character after a single "&" in the text of a component that draws
// accelerators. The form check and the duplicate-shortcut scan both ask here.
#include <cstddef>
#include <string>
#include <string_view>

namespace localizer {

class TComponentHelper;

// Reads a text as DrawText reads its accelerator marks: an "&" before another character is not
// drawn and marks that character, unless it is a second "&", which is drawn as one; an "&" at the
// end is drawn as it is. Calls drawn(at, length, marked) for each drawn character in order;
// length(text, at) gives the length of the character at a position (double-byte characters,
// surrogate pairs). Stops when drawn returns false.
template <typename Char, typename Length, typename Drawn>
void ReadAcceleratorMarks(std::basic_string_view<Char> text, Length length, Drawn drawn) {
    for (size_t at = 0; at < text.size();) {
        bool marked = false;
        if (text[at] == Char('&') && at + 1 < text.size()) {
            ++at;
            marked = text[at] != Char('&');
        }
        const size_t size = marked || text[at] != Char('&') ? length(text, at) : 1;
        if (!drawn(at, size, marked)) return;
        at += size;
    }
}

// The marked character (a whole double-byte character in such code pages), upper-cased in the
// code page; empty when the text marks none. "&&" is an ampersand; an "&" before a blank or at
// the end marks nothing. The first "&" that marks a character counts.
std::string AcceleratorKey(std::string_view text, unsigned codePage);

// False for components that draw their texts as they are: print controls (the QuickReport
// classes TQR...) and controls whose ShowAccelChar is False.
bool DrawsAccelerators(const TComponentHelper& component);

}  // namespace localizer
