#pragma once
// The images the main window and the dialogs draw with: the project tree (15×15), the sort marker
// (11×11), the translation states (10×10) and the toolbar (20×20), painted once.
#include <QIcon>
#include <QPixmap>

namespace localizer {

// Project tree: 0 forms root, 1 form, 2 custom resources root, 3 custom resource, 5 language.
QPixmap ProjectTreeImage(int index);
QPixmap SortMarkerImage();
// States 0 untranslated, 1 translated, 2 unclear, 3 protected; null for others.
QPixmap TranslationStateImage(int state);

enum class TToolImage {
    OpenProject, SaveProject, Remove, ResetTranslation, SetTranslated, Protect,
    ShowStrings, ShowNumbers, ShowSymbols, EditItem
};
QIcon ToolImage(TToolImage image);

}  // namespace localizer
