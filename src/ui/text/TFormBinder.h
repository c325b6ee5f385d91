#pragma once
// Applies the program's form definitions to live Qt objects by object name: captions, hints,
// shortcuts, list items, column titles, file dialog filters. The layout stays with the code.
#include <initializer_list>
#include <string>
#include <vector>

#include <QKeySequence>

class QObject;

namespace localizer {

class TComponentHelper;

// The definition's texts are in the code page given.
void ApplyFormDefinition(QObject& root, const TComponentHelper& form, unsigned codePage);
// Applies the definitions of the class chain from the current resource module, base class first
// ("TfrmAbstractDialog", "TfrmNewLanguage"). A class the module has no definition for is passed.
void BindForm(QObject& root, std::initializer_list<const char*> classChain);
void BindForm(QObject& root, const std::vector<std::string>& classChain);

// A Delphi ShortCut value: the virtual key in the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
QKeySequence DelphiShortCut(int shortCut);

}  // namespace localizer
