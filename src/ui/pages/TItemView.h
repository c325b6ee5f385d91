#pragma once
// What the item tools (edit, search, spelling, auto-translation, shortcuts, user-defined
// properties) see of the main window: its item pages and the language and module shown.
#include "ui/pages/TMainPage.h"

class QWidget;

namespace localizer {

class TItemPage;
class TModuleHelper;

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
};

}  // namespace localizer
