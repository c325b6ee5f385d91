/*
 * Keeps at most one Qt translator installed, for Qt's own texts in the interface language. Each
 * call first removes the previous translator. ICU then maps the Windows language ID to a locale
 * and that locale to its language code. A failure, an empty code, English or a missing qtbase file
 * leaves no translator installed.
 */
#include "ui/langswitch/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include <unicode/uloc.h>

namespace localizer {

void InstallQtTranslations(LangID language) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    // The ISO 639 name of the Windows language ("de" for $0407).
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    char iso[ULOC_LANG_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(language, locale, sizeof locale, &status);
    if (U_FAILURE(status)) return;
    uloc_getLanguage(locale, iso, sizeof iso, &status);
    if (U_FAILURE(status) || iso[0] == 0 || QString(iso) == "en") return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load("qtbase_" + QString(iso), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        installed = std::move(translator);
    }
}

}  // namespace localizer
