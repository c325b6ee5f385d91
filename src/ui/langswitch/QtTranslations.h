#pragma once
// Qt's own texts (message-box buttons, file dialogs, edit menus) in the interface language,
// from Qt's translations (qtbase_de.qm ...).
#include "env/LangId.h"

namespace localizer {

// English, or any language Qt has no translation for, removes the translation.
void InstallQtTranslations(LangID language);

}  // namespace localizer
