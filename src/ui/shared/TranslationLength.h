#pragma once
// The longest translation the program takes: what a Windows edit control holds by default.
// Longer text is refused with a message, never cut.
#include <QString>

namespace localizer {

inline constexpr qsizetype kMaxTranslationLength = 32767;

// True when the text fits; otherwise shows the error message and returns false.
bool AcceptTranslationLength(const QString& text);

}  // namespace localizer
