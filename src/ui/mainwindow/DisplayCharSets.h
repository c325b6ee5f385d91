#pragma once
// The character sets of the "Display Character Set" box, in its order (the code page each one
// shows translations in is FontCharsetCodePage's). Qt-free.
#include <array>

namespace localizer {

constexpr int kDefaultCharSet = 1;
inline constexpr std::array<int, 18> kDisplayCharSets = {0, 1, 2, 77, 128, 129, 130, 134, 136,
                                                          161, 162, 177, 178, 186, 204, 222, 238, 255};

}  // namespace localizer
