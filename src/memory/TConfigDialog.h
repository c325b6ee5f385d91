#pragma once
// What the configuration dialog TfrmConfig ("Config") does, for the front end's pages:
// directories from the settings store, highlight and hide lists and module groups through
// TdatConfig, and the display settings of the four text categories, which are written at once
// and become permanent only with OK.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "memory/DisplaySettings.h"
#include "memory/TdatConfig.h"

namespace localizer {

class TdatCommon;
class TdatSettings;

// The colour grid: black, maroon, green, olive, navy, purple, teal, silver; gray, red, lime,
// yellow, blue, fuchsia, aqua, white.
extern const std::array<int32_t, 16> kColorGridColors;

class TConfigDialog {
public:
    // Opens the configuration tables and the settings transaction and reads the values shown.
    TConfigDialog(TdatCommon& common, TdatSettings& settings);
    // However the dialog ends: what OK did not commit is rolled back.
    ~TConfigDialog();
    TConfigDialog(const TConfigDialog&) = delete;
    TConfigDialog& operator=(const TConfigDialog&) = delete;

    TdatConfig& Config() { return *config_; }

    // "Directories and Programs" and "Highlighting".
    std::string DelphiRootDir;
    std::string DelphiBinDir;
    std::string CommonDelphiLibDir;
    bool UseShortFileNames = false;
    bool ShowHighlightedPropertiesOnly = false;
    // "Use Delphi Defaults Directories".
    void UseDelphiDefaultDirectories();

    // "Grid Font Size": the entry index, font size − 8 (8 to 20).
    int FontSizeIndex = 0;

    // "Fonts and Colors": "Standard Text", "Highlighted Text", "Translated Text",
    // "Unclear Translation Text".
    static const std::vector<std::string>& ElementNames();
    // Reads the element's colour and style into the controls.
    void SelectElement(int element);
    int SelectedElement() const { return element_; }
    bool SystemColor() const { return systemColor_; }
    int ColorCell() const { return colorCell_; }  // -1: none
    const TFontStyles& Styles() const { return styles_; }
    // Each writes the selected element's colour or style at once; errors reach the caller.
    void ChooseColorCell(int cell);
    void ChooseSystemColor();
    void ChooseSelectedColor();
    void SetStyles(const TFontStyles& styles);

    struct TPreview {
        int FontSize;
        TFontStyles Styles;
        int32_t Color;
    };
    TPreview Preview() const;

    // "OK": stores the directories and switches, the font size, and commits; false with the
    // message when something failed (the dialog then stays open).
    bool btnOKClick(std::string& error);

private:
    std::string ElementKey(const char* suffix) const;

    TdatSettings& settings_;
    std::unique_ptr<TdatConfig> config_;
    int element_ = 0;
    bool systemColor_ = true;
    int colorCell_ = -1;
    TFontStyles styles_;
};

}  // namespace localizer
