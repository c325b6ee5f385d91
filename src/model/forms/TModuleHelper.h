#pragma once
// A form module of the project: the form file read into a component tree.
#include <cstdint>
#include <memory>
#include <string>

#include "env/LangId.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleOwner.h"

namespace localizer {

class TIniFile;

class TModuleHelper {
public:
    // Stores the arguments and reads the form file (ReadForm).
    TModuleHelper(const std::string& fileName, TModuleOwner* owner, bool listed);
    ~TModuleHelper();
    TModuleHelper(const TModuleHelper&) = delete;
    TModuleHelper& operator=(const TModuleHelper&) = delete;

    // Fields in their declaration order.
    uint8_t Listed = 0;
    std::unique_ptr<TComponentHelper> Root;
    std::string FileName;          // as given; may contain path macros
    double FileDate = 0;           // TDateTime of the form file when it was read
    std::string AncestorFileName;
    TModuleOwner* Owner = nullptr;
    // The language whose translation files the tree holds (TLanguageSession); 0 for none, as a
    // tree just read is.
    LangID TranslationsLanguage = 0;

    // Frees the tree and reads the file again.
    void Reload();
    // Copies the translations of another form file (".dfm") into this module's values.
    void ImportTranslations(const std::string& otherFileName);
    // Passes an error on to the owner (ModuleWarning), without one to ShowWarning.
    void Warning(const std::string& text) const;
    // Writes the user-defined properties into the section "vorlane.Translator.UserDefinedProperties"
    // (the caller erases it first); LoadUserDefined applies this module's entries of that section.
    void SaveUserDefined(TIniFile& settings) const;
    void LoadUserDefined(const TIniFile& settings);

private:
    void ReadForm();
};

// The module's warning (TModuleHelper::Warning); ShowWarning without a module.
void WarnOfModule(const TModuleHelper* module, const std::string& text);

// Adds a user-defined property, element or collection item; errors go to the module's owner
// (ModuleWarning), without one to ShowWarning.
void AddUserDefined(TComponentHelper& root, const std::string& path, const std::string& name, int type);

// Reads a form file (text, or binary in resource format) into a component tree, leaving the form
// text in the ".TMP" file beside it for the user; nothing reads that file. A ".TMP" that is a
// symbolic link or read-only is not written (a warning says so), nor one in a directory that
// cannot take it. The module may be null. Errors carry the prefix
// "Error reading and parsing file(s) <file> / <tmp>:" and two carriage returns. Sets fileDate.
std::unique_ptr<TComponentHelper> ReadFormFile(const std::string& fileName, TModuleHelper* module, double* fileDate);
// Reads form text from memory (no files, no prefix).
std::unique_ptr<TComponentHelper> ReadFormText(std::string_view text, TModuleHelper* module);

}  // namespace localizer
