#pragma once
// Builds a 32-bit version resource (VS_VERSIONINFO) with one string table.
#include <string>
#include <utility>
#include <vector>

#include "restools/VersionInfoQuery.h"

namespace localizer {

struct VersionInfoContent {
    FixedFileInfo fixed;
    LanguageCodePage translation{0x0409, 1252};
    std::vector<std::pair<std::string, std::u16string>> strings;  // name (ASCII), value
};

std::string BuildVersionInfo(const VersionInfoContent& content);

}  // namespace localizer
