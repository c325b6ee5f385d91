#pragma once
// The ANSI and OEM code pages that stand in for the Windows system's: the settings "AnsiCodePage"
// and "OemCodePage" of the tool's key; without them, the default code pages of the user's locale
// in the locale table (1252 and 850 for C, POSIX and locales the table does not know).
namespace localizer {

unsigned SystemAnsiCodePage();
unsigned SystemOemCodePage();

}  // namespace localizer
