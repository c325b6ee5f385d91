/*
 * Holds a translation library's binary form resources in memory, keyed by upper-case name, and
 * turns one back into a component tree on request. The constructor first has the system loader
 * open the file as data and throws on its error code. Then it walks the PE resource directory tree
 * with its own reader. Has and Read upper-case the name too, so lookups ignore ASCII case.
 */
#include "check/LibraryForms.h"

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "model/forms/ObjectResourceToText.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/ResourceTypes.h"
#include "restools/TExefile.h"
#include "restools/TPEResourceDirectory.h"
#include "restools/TPESection.h"

namespace localizer {
namespace {

bool IsFormResource(const TPEResourceDataEntry& entry) {
    // A form needs a numeric resource type (a name starting with "#") equal to RCDATA and data
    // that begins with the "TPF0" binary form signature.
    return entry.TypeName().starts_with("#") && entry.TypeID() == kRtRcData && entry.Bytes().starts_with("TPF0");
}

void CollectForms(const TPEResourceDirectory& directory, std::map<std::string, std::string>& forms) {
    for (int i = 0; i < directory.DataEntryCount(); ++i) {
        const TPEResourceDataEntry& entry = directory.DataEntries(i);
        // emplace keeps the first resource found under a name; a later one with the same
        // upper-case name is ignored.
        if (IsFormResource(entry)) forms.emplace(UpperCaseAscii(entry.Name()), std::string(entry.Bytes()));
    }
    // Subdirectories are searched recursively, because the resource tree nests type, name and
    // language levels.
    for (int i = 0; i < directory.DirectoryCount(); ++i) CollectForms(directory.Directories(i), forms);
}

}  // namespace

TLibraryForms::TLibraryForms(const std::string& fileName) {
    if (const uint32_t error = LoadLibraryAsDataFile(fileName))
        throw Exception(Format("%s is not a valid library (error %d)", {fileName, error}));
    TExefile library(fileName);
    CollectForms(library.ResourceSection().Root(), forms_);
}

bool TLibraryForms::Has(const std::string& resourceName) const { return forms_.contains(UpperCaseAscii(resourceName)); }

std::unique_ptr<TComponentHelper> TLibraryForms::Read(const std::string& resourceName) const {
    std::string text;
    // at throws for a name that is not held, so callers test Has first.
    ObjectBinaryToText(forms_.at(UpperCaseAscii(resourceName)), text);
    return ReadFormText(text, nullptr);
}

}  // namespace localizer
