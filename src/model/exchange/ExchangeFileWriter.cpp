/*
 * Builds one language's exchange file text and writes it in one piece. ExchangeFileText makes a
 * ValueEncoder, which quotes or C-escapes values, and an ExchangeText, which collects CRLF-ended
 * lines and converts them to UTF-8 when asked. It writes the header, the escape notes, the
 * resource strings and then one section per loaded module in project order. Items are filtered by
 * protection, property class and the hidden-path callback. The whole text is built before
 * WriteFileAtomically is called, so an error while building it leaves the existing file as it was.
 */
#include "model/exchange/ExchangeFileWriter.h"

#include <string_view>
#include <vector>

#include "env/AtomicFile.h"
#include "env/Busy.h"
#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/Utf8Text.h"
#include "model/exchange/ExchangeFileMessages.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "env/TSymbolFileStream.h"
#include "uilang/LanguageCodePage.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {

// The file's lines, in 8-bit text or converted to UTF-8.
class ExchangeText {
public:
    // The language code page matters only when converting to UTF-8. In 8-bit mode InFileEncoding
    // appends strings unchanged, so the 0 is never used.
    ExchangeText(LangID id, bool utf8) : utf8_(utf8), languageCodePage_(utf8 ? LanguageAnsiCodePage(id) : 0) {
        // The byte-order mark comes before the header line, which lets the reader recognise the
        // file as UTF-8.
        if (utf8_) text_ = kUtf8ByteOrderMark;
    }

    void Line(std::string_view line = {}) { Append(InFileEncoding(SystemAnsiCodePage(), line)); }
    // A column line: every field in the system code page.
    void Fields(std::string_view first, std::string_view second, std::string_view third, std::string_view comment) {
        // Column lines are headings, so all four fields are converted from the system code page.
        Line(std::string(first) + '\t' + std::string(second) + '\t' + std::string(third) + '\t' + std::string(comment));
    }
    // An item line: the translation in the language's code page when the item is translated or
    // unclear; the others show their original, in the system's.
    void Item(std::string_view name, std::string_view original, std::string_view translation, int32_t state,
              std::string_view comment) {
        const unsigned system = SystemAnsiCodePage();
        // Only translated and unclear items carry text in the language's code page. For any other
        // state, the translation field is converted from the system code page, just as the reader
        // converts a translation that repeats its original.
        const bool ownTranslation = state == tsTranslated || state == tsUnclear;
        // Each part is converted from its own code page. In UTF-8 mode the whole line ends up in
        // UTF-8, while in 8-bit mode one line can mix bytes of two code pages.
        Append(InFileEncoding(system, std::string(name) + '\t' + std::string(original) + '\t') +
               InFileEncoding(ownTranslation ? languageCodePage_ : system, translation) +
               InFileEncoding(system, "\t" + std::string(comment)));
    }
    // Moves the text out and leaves the object's string in an unspecified state, so Take belongs
    // at the very end.
    std::string Take() { return std::move(text_); }

private:
    std::string InFileEncoding(unsigned codePage, std::string_view text) const {
        // UTF-8 is reached through wide characters: code page bytes to wide text, then wide text
        // to UTF-8.
        return utf8_ ? WideToUtf8(AnsiToWide(codePage, text)) : std::string(text);
    }
    void Append(std::string_view line) { text_.append(line).append("\r\n"); }

    bool utf8_;
    unsigned languageCodePage_;
    std::string text_;
};

// Writes values in the file's encoding.
class ValueEncoder {
public:
    explicit ValueEncoder(const TExchangeWriteOptions& options)
        : cesc_(options.UseCEsc), includeOriginal_(options.IncludeOriginal), forced_(Forced(options)) {}

    // QUOTED forces no characters, so the comment block lists no extra escapes for it.
    static CharSet Forced(const TExchangeWriteOptions& options) { return options.UseCEsc ? options.Forced : CharSet(); }

    std::string Value(std::string_view text) const {
        // These surrounding quotes are the ones DecodeField strips when the file is read back.
        return cesc_ ? '"' + EncodeCEscapes(text, forced_) + '"' : EncodeQuoted(text);
    }
    // Leaving originals out writes "N/A" in their place, which the reader treats as no original.
    std::string Original(std::string_view text) const { return includeOriginal_ ? Value(text) : kNoOriginal; }

private:
    bool cesc_;
    bool includeOriginal_;
    CharSet forced_;
};

std::string LanguageName(LangID id) { return LocaleText(id, LocaleInfo::LangName, LocaleTextCopy::General); }

std::string LanguageAbbreviation(LangID id) { return LocaleText(id, LocaleInfo::AbbrevLangName, LocaleTextCopy::General); }

void WriteHeader(ExchangeText& out, LangID id, bool cesc) {
    out.Line(kExchangeHeaderSection);
    out.Line(std::string("Version=") + kExchangeFileVersion);
    out.Line(std::string("Encoding=") + (cesc ? kEncodingCEsc : kEncodingQuoted));
    out.Line("CommentColumn=4");
    // The language ID as at least four hexadecimal digits after "$"; for example, 1031 gives
    // "$0407".
    out.Line(Format("LangID=$%4.4x", {static_cast<unsigned>(id)}));
    out.Line("LangAbbr=" + LanguageAbbreviation(id));
    // The empty line closes the header block.
    out.Line();
}

void WriteCommentBlock(ExchangeText& out, const CharSet& forced) {
    const std::string rule = "//" + std::string(69, '*');
    out.Line(rule);
    for (const char* line : {"// NOTE:",
                             "// The following symbols represent control-characters and special",
                             "// symbols:",
                             "// \\\\    represents a single backslash",
                             "// \\r    represents a CR",
                             "// \\t    represents a horizontal tab",
                             "// \\x##  represents the character of the given hexadecimal",
                             "//       value (e.g. \\x41 represents the chracter A)",
                             "// \\###  represents the character of the given decimal",
                             "//       value (e.g. \\065 represents the chracter A)",
                             "// \\o### represents the character of the given octal value",
                             "//       (e.g. \\o101 represents the chracter A)"})
        out.Line(line);
    // A line is added only for each forced character. The default set, double quote and vertical
    // line, adds two lines.
    if (forced.Contains('\'')) out.Line("// \\x27  represents single quotes");
    if (forced.Contains('"')) out.Line("// \\x22  represents double quotes");
    if (forced.Contains('|')) out.Line("// \\x7c represents a vertical line");
    out.Line("//");
    out.Line("// Please use the same format if you use these characters");
    out.Line(rule);
    out.Line();
}

std::string TranslationColumn(LangID id) { return "Translation (" + LanguageName(id) + ")"; }

void WriteResourceStrings(ExchangeText& out, TResourceStringsHelper& strings, LangID id, const ValueEncoder& encoder,
                          bool includeProtected) {
    out.Line(kResourceStringsSection);
    out.Fields("// String Name", "Orignal Value", TranslationColumn(id), "Comment");
    for (size_t i = 0; i < strings.Count(); ++i) {
        const TResourceStrListItem& item = strings.Item(i);
        // Protected strings are left out unless requested. The translation column shows
        // EffectiveText rather than the stored translation.
        if (item.State() == tsProtected && !includeProtected) continue;
        out.Item(item.Name(), encoder.Original(item.OriginalText()), encoder.Value(item.EffectiveText()), item.State(),
                 "// Res-String");
    }
    out.Line();
}

void WriteForm(ExchangeText& out, const TModuleHelper& module, LangID id, const ValueEncoder& encoder,
               const TExchangeWriteOptions& options) {
    // The section is the module's file name without its directory, which is what the reader passes
    // to FindModule.
    out.Line("[" + ExtractFileName(module.FileName) + "]");
    out.Fields("// Property Name", "Orignal Value", TranslationColumn(id), "Comment");
    std::vector<std::string> paths;
    // A module without a root writes only its section and column lines. When paths is non-empty,
    // Root is set, which the loop relies on.
    if (module.Root) module.Root->ItemPaths(paths);
    for (const std::string& path : paths) {
        const TCHValue* value = module.Root->FindValue(path);
        // Paths that find no value are skipped along with the ones the options filter out.
        if (!value || !FormItemRequested(options, path, *value)) continue;
        out.Item(path, encoder.Original(value->Original()), encoder.Value(value->Translation()), value->State,
                 std::string("// ") + PropertyClassLabel(PropertyClassOf(value->PropType)));
    }
    out.Line();
}

unsigned ClassBit(TPropertyClass propertyClass) {
    switch (propertyClass) {
        case TPropertyClass::pcString: return kStringProperties;
        case TPropertyClass::pcNumeric: return kNumericProperties;
        case TPropertyClass::pcSymbol: return kSymbolProperties;
    }
    // Reached for a class the switch does not list. Returning 0 makes every such property
    // unrequested.
    return 0;
}

}  // namespace

bool PropertyClassRequested(unsigned classes, TPropertyType type) {
    // For example, classes 5 (string and symbol) accept string and symbol properties but not
    // numeric ones.
    return (classes & ClassBit(PropertyClassOf(type))) != 0;
}

bool FormItemRequested(const TExchangeWriteOptions& options, const std::string& path, const TCHValue& value) {
    if (value.State == tsProtected && !options.IncludeProtected) return false;
    if (!PropertyClassRequested(options.PropertyClasses, value.PropType)) return false;
    // Without an IsHidden callback, no item is hidden.
    return !options.IsHidden || !options.IsHidden(path);
}

std::string ExchangeFileText(TProjectData& project, LangID id, const TExchangeWriteOptions& options) {
    const ValueEncoder encoder(options);
    ExchangeText out(id, options.Utf8);
    WriteHeader(out, id, options.UseCEsc);
    WriteCommentBlock(out, ValueEncoder::Forced(options));
    WriteResourceStrings(out, project.ResourceStrings, id, encoder, options.IncludeProtected);
    for (const TModuleListEntry& entry : project.Modules())
        if (entry.Module) WriteForm(out, *entry.Module, id, encoder, options);
    return out.Take();
}

void WriteExchangeFile(TProjectData& project, const std::string& fileName, LangID id,
                       const TExchangeWriteOptions& options) {
    BusyScope busy("...");
    // The directory must exist before the atomic write can create the file.
    project.ForceFileDirectory(fileName);
    WriteFileAtomically(ModelFilePath(fileName), ExchangeFileText(project, id, options));
}

std::string DefaultExchangeFileName(const TProjectData& project, LangID id) {
    // ChangeFileExt with an empty extension drops the language file's extension before the suffix
    // is added.
    return ChangeFileExt(project.LanguageFileName(project.FileName(), id), "") + "_" + LanguageAbbreviation(id) +
           "_trx.txt";
}

}  // namespace localizer
