/*
 * TranslatedFormBytes renders the tree's form text and converts it to resource-format bytes in
 * memory. WriteTranslatedForm writes those bytes to a ".TMP" file and renames it over the target,
 * removing the temporary file on any failure. The writing hint is shown while it runs.
 */
#include "model/WriteTranslatedForm.h"

#include <cstdio>

#include "env/Application.h"
#include "env/DirectoryListing.h"
#include "env/Format.h"
#include "model/ObjectTextToResource.h"
#include "model/TFormTextWriter.h"
#include "model/TSymbolFileStream.h"

namespace localizer {

std::string TranslatedFormBytes(const TComponentHelper& root) {
    TStringStream text(FormText(root));
    std::string bytes;
    ObjectTextToResource(text, bytes);
    return bytes;
}

void WriteTranslatedForm(const TComponentHelper& root, const std::string& targetFileName) {
    HintScope hint(Format(SWritingFile, {targetFileName}));
    const std::string target = ModelFilePath(targetFileName);
    const std::string tempName = ChangeFileExt(target, ".TMP");
    // The bytes are built before any file is touched, so a conversion error leaves the target
    // unchanged.
    const std::string bytes = TranslatedFormBytes(root);
    try {
        {
            TSymbolFileStream temp(tempName, fmCreate);
            temp.WriteText(bytes);
        }
        DirectoryChange change(tempName);
        if (std::rename(tempName.c_str(), target.c_str()) != 0)
            throw EFCreateError(Format("Cannot create file %s", {target}));
        change.RenamedTo(target);
    } catch (...) {
        // The partial temporary file is removed, and the original error passes on.
        std::remove(tempName.c_str());
        throw;
    }
}

}  // namespace localizer
