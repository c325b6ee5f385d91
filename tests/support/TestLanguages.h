/*
 * LangID constants shared by the tests: the low ten bits hold the primary language and the bits
 * above hold the sublanguage, so kNeutralGerman is German with sublanguage zero.
 */
#pragma once
// Language identifiers the tests share.
#include "env/LangId.h"

namespace localizer::testing {

inline constexpr LangID kEnglish = 0x0409;
inline constexpr LangID kGerman = 0x0407;
inline constexpr LangID kSwissGerman = 0x0807;
inline constexpr LangID kGermanAustria = 0x0C07;
inline constexpr LangID kNeutralGerman = 0x0007;
inline constexpr LangID kFrench = 0x040C;
inline constexpr LangID kItalian = 0x0410;

}  // namespace localizer::testing
