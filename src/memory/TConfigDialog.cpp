/*
 * Backs the settings dialog by holding its directory, compiler and display options, read at
 * construction and written back on OK. Constructing it opens a config transaction and starts a
 * settings edit. Colour and style choices go into the settings edit at once. The other fields are
 * written only in btnOKClick, which commits both. The destructor cancels both in any case.
 */
#include "memory/TConfigDialog.h"

#include <algorithm>

#include "env/TranslatorRegistry.h"
#include "memory/TdatSettings.h"

namespace localizer {

const std::array<int32_t, 16> kColorGridColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

namespace {

constexpr const char* kElementPrefixes[] = {"\\StandardText", "\\HiLiText", "\\TranslatedText",
                                            "\\UnclearTranslationText"};
constexpr int kSmallestFontSize = 8;
constexpr int kLargestFontSize = 20;

}  // namespace

const std::vector<std::string>& TConfigDialog::ElementNames() {
    static const std::vector<std::string> names{"Standard Text", "Highlighted Text", "Translated Text",
                                                "Unclear Translation Text"};
    return names;
}

TConfigDialog::TConfigDialog(TdatCommon& common, TdatSettings& settings)
    : settings_(settings), config_(std::make_unique<TdatConfig>(common)) {
    config_->OpenConfig();
    settings_.StartEdit();
    TTranslatorRegistry& registry = TranslatorRegistry();
    DelphiRootDir = registry.DirectoriesKey->DelphiRootDir();
    DelphiBinDir = registry.DirectoriesKey->DelphiBinDir();
    CommonDelphiLibDir = registry.DirectoriesKey->CommonDelphiLibDir();
    UseShortFileNames = registry.CompilerKey->UseShortFileNames();
    ShowHighlightedPropertiesOnly = registry.ReadBoolDef("ShowHighlightedPropertiesOnly", false);
    // The stored font size, 8 when missing, is clamped to 8..20 and kept as an offset: a stored 12
    // gives FontSizeIndex 4, and a stored 30 gives 12.
    const int size = settings_.ReadInteger(UserSettingsKey("\\FontSize"), kSmallestFontSize);
    FontSizeIndex = std::clamp(size, kSmallestFontSize, kLargestFontSize) - kSmallestFontSize;
}

TConfigDialog::~TConfigDialog() {
    try {
        // Both are cancelled whether or not OK committed; any error is swallowed so the destructor
        // never throws.
        settings_.CancelEdit();
        config_->CancelConfig();
    } catch (...) {
    }
}

void TConfigDialog::UseDelphiDefaultDirectories() {
    DelphiRootDir = FindDelphiRootDir();
    DelphiBinDir = "%DelphiRootDir%\\bin";
    CommonDelphiLibDir = "%DelphiRootDir%\\lib";
}

std::string TConfigDialog::ElementKey(const char* suffix) const {
    // element_ picks the prefix: with element 1, the suffix \Color gives the key UserSettingsKey
    // makes of \HiLiText\Color.
    return UserSettingsKey(std::string(kElementPrefixes[element_]) + suffix);
}

void TConfigDialog::SelectElement(int element) {
    // Out-of-range elements are clamped to 0..3. A colour equal to clWindowText counts as the
    // system colour, and a colour not in the grid leaves no cell chosen (-1).
    element_ = std::clamp(element, 0, static_cast<int>(std::size(kElementPrefixes)) - 1);
    const TDisplayStyle style = ReadDisplayStyle(settings_, kElementPrefixes[element_]);
    systemColor_ = style.Color == clWindowText;
    const auto cell = std::find(kColorGridColors.begin(), kColorGridColors.end(), style.Color);
    colorCell_ = systemColor_ || cell == kColorGridColors.end() ? -1 : static_cast<int>(cell - kColorGridColors.begin());
    styles_ = style.Styles;
}

void TConfigDialog::ChooseColorCell(int cell) {
    // The cell is clamped to the grid, and its colour is written under the element's Color key at
    // once rather than on OK.
    colorCell_ = std::clamp(cell, 0, static_cast<int>(kColorGridColors.size()) - 1);
    systemColor_ = false;
    settings_.WriteValue(ElementKey("\\Color"), int64_t{kColorGridColors[static_cast<size_t>(colorCell_)]});
}

void TConfigDialog::ChooseSystemColor() {
    systemColor_ = true;
    settings_.WriteValue(ElementKey("\\Color"), int64_t{clWindowText});
}

// With no cell chosen, the first grid cell is used.
void TConfigDialog::ChooseSelectedColor() { ChooseColorCell(colorCell_ < 0 ? 0 : colorCell_); }

void TConfigDialog::SetStyles(const TFontStyles& styles) {
    styles_ = styles;
    settings_.WriteValue(ElementKey("\\Style"), StyleLetters(styles));
}

TConfigDialog::TPreview TConfigDialog::Preview() const {
    // The preview uses the system text colour when that is chosen or no cell is, and the font size
    // is the index plus 8.
    const int32_t color =
        systemColor_ || colorCell_ < 0 ? clWindowText : kColorGridColors[static_cast<size_t>(colorCell_)];
    return {FontSizeIndex + kSmallestFontSize, styles_, color};
}

bool TConfigDialog::btnOKClick(std::string& error) {
    try {
        TTranslatorRegistry& registry = TranslatorRegistry();
        registry.DirectoriesKey->SetDelphiRootDir(DelphiRootDir);
        registry.DirectoriesKey->SetDelphiBinDir(DelphiBinDir);
        registry.DirectoriesKey->SetCommonDelphiLibDir(CommonDelphiLibDir);
        registry.CompilerKey->SetUseShortFileNames(UseShortFileNames);
        registry.WriteBool("ShowHighlightedPropertiesOnly", ShowHighlightedPropertiesOnly);
        settings_.WriteValue(UserSettingsKey("\\FontSize"), int64_t{FontSizeIndex + kSmallestFontSize});
        // The rows left pending are posted first: a refused one keeps both transactions open.
        config_->CommitConfig();
        settings_.CommitEdit();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace localizer
