/*
 * Reads each text category's colour and style letters from the per-user settings keys, falling
 * back to per-category defaults, and derives the grid row height from the font size.
 */
#include "memory/DisplaySettings.h"

#include <algorithm>
#include <cmath>

#include "env/AnsiCase.h"
#include "env/Files.h"
#include "memory/TdatSettings.h"

namespace localizer {
namespace {

TDisplayStyle DefaultStyle(std::string_view prefix) {
    // Only HiLiText defaults to bold; categories not listed take the window-text colour and no
    // styles.
    if (prefix == "\\HiLiText") return {clWindowText, {true, false, false}};
    if (prefix == "\\TranslatedText") return {16711680, {}};
    if (prefix == "\\UnclearTranslationText") return {255, {}};
    if (prefix == "\\DoNotTranslateText") return {12632256, {}};
    return {clWindowText, {}};
}

}  // namespace

TFontStyles StyleFromLetters(std::string_view letters) {
    // The letters are upper-cased first, so "bu" gives Bold and Underline; other letters are
    // ignored.
    const std::string upper = UpperCaseAscii(letters);
    return {upper.find('B') != std::string::npos, upper.find('I') != std::string::npos,
            upper.find('U') != std::string::npos};
}

std::string StyleLetters(const TFontStyles& styles) {
    return std::string(styles.Bold ? "B" : "") + (styles.Italic ? "I" : "") + (styles.Underline ? "U" : "");
}

std::string UserSettingsKey(std::string_view suffix) { return "\\USER\\" + CurrentUserName() + std::string(suffix); }

TDisplayStyle ReadDisplayStyle(TdatSettings& settings, std::string_view prefix) {
    const TDisplayStyle defaults = DefaultStyle(prefix);
    const std::string key = UserSettingsKey(prefix);
    // The default styles are turned into letters so that a missing Style value parses back to the
    // default.
    return {settings.ReadInteger(key + "\\Color", defaults.Color),
            StyleFromLetters(settings.ReadString(key + "\\Style", StyleLetters(defaults.Styles)))};
}

TDisplaySettings ReadDisplaySettings(TdatSettings& settings) {
    TDisplaySettings result;
    result.StandardText = ReadDisplayStyle(settings, "\\StandardText");
    result.HiLiText = ReadDisplayStyle(settings, "\\HiLiText");
    result.TranslatedText = ReadDisplayStyle(settings, "\\TranslatedText");
    result.UnclearTranslationText = ReadDisplayStyle(settings, "\\UnclearTranslationText");
    result.DoNotTranslateText = ReadDisplayStyle(settings, "\\DoNotTranslateText");
    result.FontSize = settings.ReadInteger(UserSettingsKey("\\FontSize"), 8);
    return result;
}

int GridRowHeight(int pixelsPerInch, int fontSize) {
    // At 96 pixels per inch and size 8, 96×8÷72×1.5 = 16, which is raised to the minimum of 21; at
    // size 12 the result is 24.
    return std::max(21, static_cast<int>(std::lrint(pixelsPerInch * fontSize / 72.0 * 1.5)));
}

}  // namespace localizer
