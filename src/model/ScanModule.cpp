/*
 * Scans a compiled module's resources into files written atomically beside it. String tables
 * become a ".DRC" text before ReadProjectResourceStrings is called. Each RCDATA form becomes a
 * "~NAME.DFM" file added as a module. Every other resource is copied into a ".RES" file that is
 * registered with CustomResources. Version resources are parsed into the project's VersionInfo
 * instead of being copied. DVCLAL and PACKAGEINFO are left out.
 */
#include <filesystem>

#include "env/AnsiCase.h"
#include "env/AtomicFile.h"
#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/SystemCodePages.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "model/FormModelTypes.h"
#include "model/ProjectScanning.h"
#include "model/TProjectData.h"
#include "model/VersionResource.h"
#include "restools/TExefile.h"
#include "restools/TPEResourceDirectory.h"
#include "restools/TPESection.h"

namespace localizer {
namespace {

constexpr int kRtString = 6;
constexpr int kRtRcData = 10;
constexpr int kRtVersion = 16;

void PutWord(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void PutDWord(std::string& out, uint32_t value) {
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

void PadTo4(std::string& out) { out.resize((out.size() + 3) & ~size_t{3}, '\0'); }

bool IsOrdinal(const std::string& text) { return !text.empty() && text[0] == '#'; }

// "#10 RCDATA" is the ordinal 10; other texts are names.
std::string ResourceNameField(const std::string& text) {
    std::string field;
    if (IsOrdinal(text)) {
        uint32_t number = 0;
        // Reads the digits after '#' up to the first non-digit: "#10 RCDATA" gives 10, and a bare
        // "#" gives 0.
        for (size_t i = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) number = number * 10 + (text[i] - '0');
        PutWord(field, 0xFFFF);
        // Only the low 16 bits are kept.
        PutWord(field, number & 0xFFFF);
    } else {
        // Each byte is widened to one UTF-16 code unit, followed by a zero terminator.
        for (unsigned char c : text) PutWord(field, c);
        PutWord(field, 0);
    }
    return field;
}

std::string ResEntry(const std::string& type, const std::string& name, std::string_view data) {
    std::string fields = ResourceNameField(type) + ResourceNameField(name);
    // Padding the name fields puts the fixed 16-byte tail on a 4-byte boundary.
    PadTo4(fields);
    std::string entry;
    PutDWord(entry, static_cast<uint32_t>(data.size()));
    // Header size is the two sizes (8), the fields and the tail (16); two ordinals give 8 + 8 + 16
    // = 32.
    PutDWord(entry, static_cast<uint32_t>(24 + fields.size()));
    entry += fields;
    // The data version, memory flags, language, version and characteristics are all written as
    // zero.
    entry.append(16, '\0');
    entry += data;
    // Padding the data keeps the next entry 4-byte aligned.
    PadTo4(entry);
    return entry;
}

// Names from the module become file names: nothing in them may leave the module's directory.
std::string SafeFileNamePart(const std::string& name) {
    std::string safe = name;
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
    return safe;
}

std::string FormResourceFile(const std::string& name, std::string_view data) {
    std::string file;
    // A 16-bit resource header: 0xFF, the RCDATA ordinal, the upper-cased name cut to 63
    // characters with a terminator, a flags word and a zero double word.
    file += '\xFF';
    PutWord(file, kRtRcData);
    file += UpperCaseAscii(name).substr(0, 63);
    file += '\0';
    PutWord(file, 0x1030);
    PutDWord(file, 0);
    file += data;
    return file;
}

template <typename Visit>
void ForEachDataEntry(const TPEResourceDirectory& directory, Visit visit) {
    // A directory that has data entries is handled as a leaf, and its subdirectories are not
    // visited.
    if (directory.DataEntryCount() > 0) {
        for (int i = 0; i < directory.DataEntryCount(); ++i) visit(directory.DataEntries(i));
        return;
    }
    for (int i = 0; i < directory.DirectoryCount(); ++i) ForEachDataEntry(directory.Directories(i), visit);
}

bool IsForm(std::string_view data) { return data.size() > 4 && data.substr(0, 4) == "TPF0"; }

std::string StringTablesAsDrc(const TPEResourceDirectory& root) {
    std::string text = "STRINGTABLE\r\nBEGIN\r\n";
    ForEachDataEntry(root, [&](const TPEResourceDataEntry& entry) {
        auto* block = dynamic_cast<const TPEStringResourceDataEntry*>(&entry);
        // Only string-resource entries with the ordinal type 6 are listed.
        if (!block || !IsOrdinal(entry.TypeName()) || entry.TypeID() != kRtString) return;
        for (int i = 0; i < block->StringCount(); ++i) {
            TPEStringResourceItem item;
            block->GetString(i, item);
            if (!item.Present) continue;
            // Each string gives a line of tab, ID, tab and quoted text, converted to the system
            // ANSI code page with control characters and quotes escaped.
            text += "\t" + std::to_string(item.ID) + ",\t\"" +
                    EscapeControlAndQuotes(WideToAnsi(SystemAnsiCodePage(), item.Text)) + "\"\r\n";
        }
    });
    return text + "END\r\n";
}

void ExtractForms(TProjectData& project, const TPEResourceDirectory& directory, const std::filesystem::path& folder) {
    // Descends only from a directory with TypeID -1 or the ordinal RCDATA type, so other types'
    // subtrees are never searched.
    bool descend = directory.TypeID() == -1 || (IsOrdinal(directory.TypeName()) && directory.TypeID() == kRtRcData);
    if (!descend) return;
    for (int i = 0; i < directory.DataEntryCount(); ++i) {
        const TPEResourceDataEntry& entry = directory.DataEntries(i);
        if (!IsForm(entry.Bytes())) continue;
        const std::string formFile = (folder / ("~" + SafeFileNamePart(entry.Name()) + ".DFM")).string();
        WriteFileAtomically(formFile, FormResourceFile(entry.Name(), entry.Bytes()));
        project.AddModule(formFile, false);
    }
    for (int i = 0; i < directory.DirectoryCount(); ++i) ExtractForms(project, directory.Directories(i), folder);
}

bool IsPackageResource(const TPEResourceDataEntry& entry) {
    return IsOrdinal(entry.TypeName()) && entry.TypeID() == kRtRcData &&
           (SameText(entry.Name(), "DVCLAL") || SameText(entry.Name(), "PACKAGEINFO"));
}

std::string OtherResources(TProjectData& project, const TPEResourceDirectory& root) {
    std::string res = ResEntry("#0", "#0", {});  // the empty entry that starts every 32-bit .RES file
    ForEachDataEntry(root, [&](const TPEResourceDataEntry& entry) {
        const bool ordinal = IsOrdinal(entry.TypeName());
        // String tables, version info, forms and package resources are handled elsewhere or left
        // out, so only the rest are copied into the .RES file.
        if (ordinal && entry.TypeID() == kRtString) return;
        if (ordinal && entry.TypeID() == kRtVersion) {
            ReadVersionResource(project.VersionInfo, entry.Bytes());
            return;
        }
        if (IsForm(entry.Bytes()) || IsPackageResource(entry)) return;
        res += ResEntry(entry.TypeName(), entry.Name(), entry.Bytes());
    });
    return res;
}

}  // namespace

void ScanModule(TProjectData& project, const std::string& fileName, bool strict) {
    // Path macros are expanded and the path resolved before the module is opened, and the output
    // files take that resolved path.
    const std::string path = ResolvePath(ExpandDelphiMacros(fileName));
    TExefile module(path);
    const TPEResourceDirectory& root = module.ResourceSection().Root();

    const std::string drcFile = ChangeFileExt(path, ".DRC");
    WriteFileAtomically(drcFile, StringTablesAsDrc(root));
    ReadProjectResourceStrings(project, fileName, strict);

    ExtractForms(project, root, std::filesystem::path(path).parent_path());

    const std::string resFile = ChangeFileExt(path, ".RES");
    WriteFileAtomically(resFile, OtherResources(project, root));
    project.CustomResources.Add(resFile);
}

}  // namespace localizer
