#pragma once
// The per-user display settings of the item grids, kept in the settings table under
// "\USER\" + the user name + a suffix: colour and style of each text category and the font size.
#include <cstdint>
#include <string>
#include <string_view>

namespace localizer {

class TdatSettings;

// The system window-text colour code (0x80000008) as the colour values store it.
constexpr int32_t clWindowText = static_cast<int32_t>(0x80000008u);

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TFontStyles&) const = default;
};

// Each of the letters B, I and U switches its style on, in either case.
TFontStyles StyleFromLetters(std::string_view letters);
// The letters of the styles switched on, in the order B, I, U.
std::string StyleLetters(const TFontStyles& styles);

struct TDisplayStyle {
    int32_t Color = clWindowText;
    TFontStyles Styles;
    bool operator==(const TDisplayStyle&) const = default;
};

struct TDisplaySettings {
    TDisplayStyle StandardText;
    TDisplayStyle HiLiText;
    TDisplayStyle TranslatedText;
    TDisplayStyle UnclearTranslationText;
    TDisplayStyle DoNotTranslateText;
    int FontSize = 8;
};

// "\USER\" + CurrentUserName() + suffix, for example suffix "\FontSize".
std::string UserSettingsKey(std::string_view suffix);
// One text category ("\StandardText", "\HiLiText" ...) with its defaults where nothing is stored.
TDisplayStyle ReadDisplayStyle(TdatSettings& settings, std::string_view prefix);
// All eleven values.
TDisplaySettings ReadDisplaySettings(TdatSettings& settings);
// Pixels per inch × font size ÷ 72 × 1.5, rounded half to even as Delphi does, and at least 21.
int GridRowHeight(int pixelsPerInch, int fontSize);

}  // namespace localizer
