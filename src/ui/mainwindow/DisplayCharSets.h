#pragma once
// The character sets of the "Display Character Set" box, in its order, and the Windows code page
// each one shows translations in. Qt-free.
#include <array>

namespace localizer {

constexpr int kDefaultCharSet = 1;
inline constexpr std::array<int, 18> kDisplayCharSets = {0, 1, 2, 77, 128, 129, 130, 134, 136,
                                                          161, 162, 177, 178, 186, 204, 222, 238, 255};

// The code page of a font character set; 0 when the character set names none (Default, Symbol):
// the language's own code page is used then.
unsigned CharSetCodePage(int charSet);

}  // namespace localizer
