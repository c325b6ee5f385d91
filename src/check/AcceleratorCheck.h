#pragma once
// Accelerators of a form's captions after translation: two items of one menu level (the items of
// one menu or menu item) or of one container (the direct children of a form, panel, group box,
// tab sheet ...) that mark the same key are errors; an accelerator that a translation drops or
// adds is a warning.
#include <string>

namespace localizer {

class TCheckReport;
class TModuleHelper;
struct TTextCodePages;

// Captions are compared as the library ships them (translation in states 1 and 2, else the
// original), keys upper-cased in the language's code page. Components of an action list are not
// shown together and are not compared with each other; components that draw no accelerators are
// left out.
// The module's findings are reported under displayName.
void CheckAccelerators(TModuleHelper& module, const std::string& displayName, const TTextCodePages& codePages,
                       TCheckReport& report);

}  // namespace localizer
