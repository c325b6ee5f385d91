#pragma once
// Writing an exchange file: the items of one language as tab-separated text for an outside
// translator, one section for the resource strings and one per form.
#include <functional>
#include <string>

#include "env/CharSet.h"
#include "env/LangId.h"
#include "model/forms/FormModelTypes.h"

namespace localizer {

class TProjectData;

// Bits of the property classes to write (the write dialog's property types).
inline constexpr unsigned kStringProperties = 1;
inline constexpr unsigned kNumericProperties = 2;
inline constexpr unsigned kSymbolProperties = 4;

// Whether the classes (bits above) include the class of the property type.
bool PropertyClassRequested(unsigned classes, TPropertyType type);

// The options of a write; the defaults are the dialog's.
struct TExchangeWriteOptions {
    unsigned PropertyClasses = kStringProperties;
    bool IncludeOriginal = true;
    bool IncludeProtected = false;
    // CESC encoding, else QUOTED.
    bool UseCEsc = true;
    // Characters CESC writes as hexadecimal escapes (only double quote, single quote and vertical
    // line are offered); QUOTED has none.
    CharSet Forced = {'"', '|'};
    // UTF-8 with a byte-order mark instead of 8-bit text.
    bool Utf8 = false;
    // Answers true for the item paths of the hidden properties, which are left out; none: none are.
    std::function<bool(const std::string&)> IsHidden;
    // XLIFF only: every untranslated unit gets its source as a target with state "new", for CAT
    // tools that read only units with a target.
    bool SourceAsNewTarget = false;
};

class TCHValue;
// Whether a form item is written: its class requested, not protected (unless requested), not hidden.
bool FormItemRequested(const TExchangeWriteOptions& options, const std::string& path, const TCHValue& value);

// The file's text, CRLF line ends: translations in the language's ANSI code page, everything else
// in the system's; or all of it in UTF-8.
std::string ExchangeFileText(TProjectData& project, LangID id, const TExchangeWriteOptions& options);
// Creates the file's directory and replaces the file as a whole.
void WriteExchangeFile(TProjectData& project, const std::string& fileName, LangID id,
                       const TExchangeWriteOptions& options);
// The language file name of the project file without extension, "_", the language's abbreviation
// and "_trx.txt" (C:\Proj\DEU\Proj_DEU_trx.txt).
std::string DefaultExchangeFileName(const TProjectData& project, LangID id);

}  // namespace localizer
