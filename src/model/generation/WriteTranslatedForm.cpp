/*
 * Turns a form's component tree into form text, converts that text to resource bytes in memory,
 * and writes the bytes to the target in one replacement.
 */
#include "model/generation/WriteTranslatedForm.h"

#include "env/Application.h"
#include "env/AtomicFile.h"
#include "env/Format.h"
#include "model/forms/ObjectTextToResource.h"
#include "model/forms/TFormTextWriter.h"
#include "env/TSymbolFileStream.h"

namespace localizer {

std::string TranslatedFormBytes(const TComponentHelper& root) {
    TStringStream text(FormText(root));
    std::string bytes;
    ObjectTextToResource(text, bytes);
    return bytes;
}

void WriteTranslatedForm(const TComponentHelper& root, const std::string& targetFileName) {
    HintScope hint(Format(SWritingFile, {targetFileName}));
    // Macros in the target are resolved only for writing; the hint shows the name as given.
    const std::string target = ModelFilePath(targetFileName);
    WriteFileAtomically(target, TranslatedFormBytes(root));
}

}  // namespace localizer
