#pragma once
// The ANSI and OEM code pages that stand in for the Windows system's, taken from
// the settings "AnsiCodePage" (default 1252) and "OemCodePage" (default 850) of the tool's key.
namespace localizer {

unsigned SystemAnsiCodePage();
unsigned SystemOemCodePage();

}  // namespace localizer
