#pragma once
// What the item tools (edit, search, spelling, auto-translation, shortcuts, user-defined
// properties) see of the main window: its item pages, the language and module shown and the
// workbench's items of the language.
#include <cstddef>
#include <string>

#include "ui/pages/TMainPage.h"

class QWidget;

namespace localizer {

class TCHValue;
class TItemPage;
class TModuleHelper;
class TWorkbench;

class TItemView {
public:
    virtual ~TItemView() = default;

    // The item page shown; null on the overview.
    virtual TItemPage* ShownItemPage() = 0;
    virtual TItemPage& ItemPage(TMainPage page) = 0;
    // The language being translated; 0 or less in internationalization mode.
    virtual int CurrentLanguage() const = 0;
    // The code page translations are shown and typed in.
    virtual unsigned TranslationCodePage() const = 0;
    // The module on the "Forms" page; null when none.
    virtual TModuleHelper* ShownModule() = 0;
    // Fills the "Forms" page again after the properties of its module changed.
    virtual void RefillModule() = 0;
    // The parent of the tools' dialogs.
    virtual QWidget* DialogParent() = 0;
    // Every item of the language being translated, and the undo steps of the commands.
    virtual TWorkbench& Workbench() const = 0;
    // Shows an item of the workbench on its page (opening its form) and makes its row current.
    virtual void GoToUnit(size_t unit) = 0;
    // The "Forms" page lists a property of a form (the property kinds shown, hidden properties).
    virtual bool PassesFilters(const TCHValue& value, const std::string& path) = 0;
};

}  // namespace localizer
