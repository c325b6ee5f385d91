#pragma once
// The recently opened projects: the string values "ProjHist0" to "ProjHist4" of the program's
// main settings key, newest first; an empty value is an unused slot. Qt-free.
#include <string>
#include <vector>

namespace localizer {

constexpr int kProjectHistorySize = 5;

// The five values in order, unused slots empty.
std::vector<std::string> ReadProjectHistory();
// Puts the file in front, removing an equal entry (ignoring case), and keeps five.
void AddToHistory(const std::string& fileName);

}  // namespace localizer
