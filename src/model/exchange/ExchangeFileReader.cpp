/*
 * Merges an exchange file's translations into the project in memory. A UTF-8 file is first turned
 * into 8-bit text as a whole; its header is read from the UTF-8 lines so that the repeats-original
 * check decodes fields as the file says. The header is then read again from the 8-bit lines, and
 * ExchangeMerge walks every line, tracking the current section. Each data line goes to the
 * resource-string path or the form-item path. Both paths look the item up, let TExchangeDecisions
 * accept or refuse it, and then set the translation and its state. ReadExchangeFile loads every
 * module before the merge and saves afterwards.
 */
#include "model/exchange/ExchangeFileReader.h"

#include "model/translations/TLanguageSession.h"
#include <optional>
#include <vector>

#include "env/AnsiCase.h"
#include "env/Escapes.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "env/Utf8Text.h"
#include "env/SystemCodePages.h"
#include "model/exchange/ExchangeDecisions.h"
#include "model/exchange/ExchangeFileEncoding.h"
#include "model/exchange/ExchangeFileLines.h"
#include "model/exchange/ExchangeFileMessages.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "env/TSymbolFileStream.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// Whether the header names the CESC encoding (QUOTED otherwise); raises when it has no version.
bool ReadHeader(const std::vector<std::string_view>& lines) {
    // Lines before the header line are skipped, and a repeated header line is skipped too. The
    // first other section ends the scan. Only the presence of the Version key is checked, not its
    // value. Encoding keeps the last value seen, and anything but CESC means QUOTED.
    bool inHeader = false, version = false, cesc = false;
    for (std::string_view line : lines) {
        if (IsExchangeComment(line)) continue;
        if (!inHeader) {
            inHeader = SameText(line, kExchangeHeaderSection);
            continue;
        }
        if (IsExchangeSection(line)) {
            if (SameText(line, kExchangeHeaderSection)) continue;
            break;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        if (SameText(key, "Version")) version = true;
        if (SameText(key, "Encoding")) cesc = SameText(value, kEncodingCEsc);
    }
    // A file with no header line, or no Version key under it, raises before any item is read.
    if (!version) throw EExchangeFileError(SInvalidExchangeFile);
    return cesc;
}

std::string DecodeField(std::string_view field, bool cesc) {
    if (!cesc) return DecodeQuoted(field);
    // The writer wraps each CESC value in double quotes, and they are stripped before unescaping.
    // A field that is a single '"' is left as it is.
    if (field.size() > 1 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    return DecodeCEscapes(field);
}

class ExchangeMerge {
public:
    ExchangeMerge(TProjectData& project, TExchangeQuestions& questions, bool cesc)
        : project_(project), decisions_(questions), cesc_(cesc) {}

    void Run(const std::vector<std::string_view>& lines) {
        std::optional<std::string_view> section;
        for (std::string_view line : lines) {
            // Checked before each line, so a cancelled question stops the merge at the next line,
            // while changes already made to earlier lines stay.
            if (decisions_.Cancelled()) break;
            if (line.empty() || IsExchangeComment(line)) continue;
            if (IsExchangeSection(line)) {
                section = line;
            } else if (!section || SameText(*section, kExchangeHeaderSection)) {
                continue;
            } else if (SameText(*section, kResourceStringsSection)) {
                ResourceStringLine(line);
            } else {
                // A form section's name is the module's file name, which is how the writer labels
                // it.
                ItemLine(ExchangeSectionName(*section), line);
            }
        }
    }

private:
    void ResourceStringLine(std::string_view line) {
        const std::string name(ExchangeField(line, 1));
        const std::optional<std::string> original = DecodeOriginal(ExchangeField(line, 2));
        const std::string translation = Decode(ExchangeField(line, 3));
        TResourceStrListItem* item = project_.ResourceStrings.FindItem(0, name);
        // An unknown string name only warns, and the rest of the file is still read.
        if (!item) return Warn(Format(SItemNotFound, {name}));
        // A protected string counts as excluded. The decision may ask about that, or about a file
        // original that differs from the project's.
        if (!Accepted(item->OriginalText(), original, item->State() == tsProtected)) return;
        // As for form items: a translation the file leaves unchanged keeps its state, so reading
        // back a file just written changes nothing.
        if (item->TranslationText() == translation) return;
        item->SetState(tsTranslated);
        item->SetTranslationText(translation);
    }

    void ItemLine(std::string_view moduleName, std::string_view line) {
        const std::string path(ExchangeField(line, 1));
        const std::optional<std::string> original = DecodeOriginal(ExchangeField(line, 2));
        const std::string translation = Decode(ExchangeField(line, 3));
        TModuleHelper* module = project_.FindModule(std::string(moduleName));
        if (!module || !module->Root) return Warn(Format(SModuleNotFound, {moduleName}));
        TCHValue* value = FindItemValue(*module->Root, path);
        if (!value) return Warn(Format(SItemNotFound, {path}));
        // Form items pass ValueAccepted first and then the original and exclusion check. A refusal
        // at either step leaves the value untouched.
        if (!decisions_.ValueAccepted(*value, translation, path, std::string(moduleName))) return;
        if (!Accepted(value->Original(), original, value->State == tsProtected)) return;
        if (value->Translation() == translation) return;
        value->SetState(tsTranslated);
        value->SetTranslation(translation);
    }

    std::string Decode(std::string_view field) const { return DecodeField(field, cesc_); }

    std::optional<std::string> DecodeOriginal(std::string_view field) const {
        // The writer's "N/A" marker is passed on as no original at all, not as the literal text.
        if (field == kNoOriginal) return std::nullopt;
        return Decode(field);
    }

    bool Accepted(const std::string& projectOriginal, const std::optional<std::string>& fileOriginal, bool excluded) {
        return decisions_.Accepted(projectOriginal, fileOriginal, excluded);
    }

    void Warn(const std::string& message) { decisions_.Warn(message); }

    TProjectData& project_;
    TExchangeDecisions decisions_;
    bool cesc_;
};

// The original, as the file shows it decoded, of the item a line of the section names; none when
// the project has no such item.
std::optional<std::string> ProjectOriginal(TProjectData& project, const std::string& section, const std::string& name) {
    // The resource-strings section is recognised by its name without brackets, as
    // ExchangeSectionName yields it for a line.
    if (SameText(section, ExchangeSectionName(kResourceStringsSection))) {
        const TResourceStrListItem* item = project.ResourceStrings.FindItem(0, name);
        return item ? std::optional(item->OriginalText()) : std::nullopt;
    }
    TModuleHelper* module = project.FindModule(section);
    const TCHValue* value = module && module->Root ? FindItemValue(*module->Root, name) : nullptr;
    return value ? std::optional(value->Original()) : std::nullopt;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    // Without this, the first line would carry the mark and the header line would not match.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    return text;
}

// Whether a UTF-8 translation field repeats its item's original in the project.
TRepeatsOriginal OriginalRepeated(TProjectData& project, bool cesc) {
    // Section and name arrive as UTF-8 and are converted to the system code page to find the
    // project's item. The project's original is converted from the system code page to UTF-8, so
    // the comparison with the decoded field is made in UTF-8.
    const unsigned system = SystemAnsiCodePage();
    // The lambda keeps a reference to project, so it must not be used after the merge call
    // returns.
    return [&project, cesc, system](std::string_view section, std::string_view name, std::string_view field) {
        const std::optional<std::string> original =
            ProjectOriginal(project, Utf8ToAnsiBestFit(system, section), Utf8ToAnsiBestFit(system, name));
        if (!original) return false;
        try {
            return DecodeField(field, cesc) == WideToUtf8(AnsiToWide(system, *original));
        } catch (const Exception&) {
            return false;  // the merge reports the field
        }
    };
}

}  // namespace

void MergeExchangeText(TProjectData& project, std::string_view text, LangID id, TExchangeQuestions& questions) {
    std::string ansiText;
    // The conversion runs before any item is touched, so a translation the language's code page
    // cannot hold raises EExchangeFileError with the project unchanged.
    if (IsUtf8ExchangeText(text)) {
        ansiText = ExchangeTextFromUtf8(text, SystemAnsiCodePage(), LanguageAnsiCodePage(id),
                                        OriginalRepeated(project, ReadHeader(TrimmedExchangeLines(WithoutByteOrderMark(text)))));
        // From here text views ansiText, which lives until the function ends, as long as the line
        // views are used.
        text = ansiText;
    }
    const std::vector<std::string_view> lines = TrimmedExchangeLines(text);
    // For an 8-bit file this is the only header read. For a UTF-8 file it reads the converted
    // lines.
    ExchangeMerge(project, questions, ReadHeader(lines)).Run(lines);
}

void ReadExchangeFile(TLanguageSession& session, const std::string& fileName, TExchangeQuestions& questions) {
    TSymbolFileStream stream(fileName, fmOpenRead);
    // Every module is loaded first, so FindModule can find the module of each form section.
    session.LoadAllModules();
    MergeExchangeText(session.Project(), stream.ReadAll(), session.Language(), questions);
    // Reached only when the merge returns normally. An error from the stream, the header or the
    // conversion skips the save.
    session.Save();
}

}  // namespace localizer
