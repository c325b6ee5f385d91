/*
 * Imports a compiled module's resources in place of a project source. It opens the PE file and
 * writes its string tables as a .DRC beside the module, then reads that file through
 * ReadProjectResourceStrings. Each form resource in RCDATA is extracted to a "~Name.DFM" file in
 * the module's folder and added as a module. The remaining resources are written to a .RES beside
 * the module and added as a custom resource. This excludes strings, forms, the version resource
 * (which is read into the project's version info) and the package entries.
 */
#include "model/project/ScanModule.h"

#include <filesystem>

#include "env/AnsiCase.h"
#include "env/AtomicFile.h"
#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/SystemCodePages.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/ProjectScanning.h"
#include "model/project/TProjectData.h"
#include "model/project/VersionResource.h"
#include "restools/ResFileWriter.h"
#include "restools/ResourceTypes.h"
#include "restools/TExefile.h"
#include "restools/TPEResourceDirectory.h"
#include "restools/TPESection.h"

namespace localizer {
namespace {

bool IsOrdinal(const std::string& text) { return !text.empty() && text[0] == '#'; }

// "#10 RCDATA" is the ordinal 10; other texts are names.
TResId ResourceId(const std::string& text) {
    if (!IsOrdinal(text)) {
        // Each byte becomes one UTF-16 code unit without code-page conversion.
        std::u16string name;
        for (unsigned char c : text) name += static_cast<char16_t>(c);
        return TResId::Named(std::move(name));
    }
    uint32_t number = 0;
    // Digits after '#' are read up to the first non-digit: "#10 RCDATA" gives 10, "#" alone gives
    // 0, and values above 65535 are cut to 16 bits by the cast.
    for (size_t i = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) number = number * 10 + (text[i] - '0');
    return TResId::Of(static_cast<uint16_t>(number));
}

// Names from the module become file names: nothing in them may leave the module's directory.
std::string SafeFileNamePart(const std::string& name) {
    std::string safe = name;
    // "..\X:Y" becomes ".._X_Y": dots remain, but with no separator left the name cannot climb out
    // of the folder.
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
    return safe;
}

std::string FormResourceFile(const std::string& name, std::string_view data) {
    ByteWriter file;
    // The resource name is upper-cased and cut to 63 characters for the header.
    WriteFormResourceHeader(file, UpperCaseAscii(name).substr(0, 63), 0);
    file.Append(data);
    return file.Take();
}

template <typename Visit>
void ForEachDataEntry(const TPEResourceDirectory& directory, Visit visit) {
    // A directory's data entries are visited instead of its subdirectories; only a directory with
    // no data entries is descended into.
    if (directory.DataEntryCount() > 0) {
        for (int i = 0; i < directory.DataEntryCount(); ++i) visit(directory.DataEntries(i));
        return;
    }
    for (int i = 0; i < directory.DirectoryCount(); ++i) ForEachDataEntry(directory.Directories(i), visit);
}

// "TPF0" is the signature of a binary Delphi form stream; data of only 4 bytes does not count.
bool IsForm(std::string_view data) { return data.size() > 4 && data.substr(0, 4) == "TPF0"; }

std::string StringTablesAsDrc(const TPEResourceDirectory& root) {
    std::string text = "STRINGTABLE\r\nBEGIN\r\n";
    ForEachDataEntry(root, [&](const TPEResourceDataEntry& entry) {
        auto* block = dynamic_cast<const TPEStringResourceDataEntry*>(&entry);
        // Only string blocks under the ordinal string type are written; missing slots are skipped.
        if (!block || !IsOrdinal(entry.TypeName()) || entry.TypeID() != kRtString) return;
        for (int i = 0; i < block->StringCount(); ++i) {
            TPEStringResourceItem item;
            block->GetString(i, item);
            if (!item.Present) continue;
            // ID 65 with the text Hello gives a line of tab, "65,", tab, the quoted Hello and
            // CRLF, the text converted to the system ANSI code page and escaped.
            text += "\t" + std::to_string(item.ID) + ",\t\"" +
                    EscapeControlAndQuotes(WideToAnsi(SystemAnsiCodePage(), item.Text)) + "\"\r\n";
        }
    });
    return text + "END\r\n";
}

void ExtractForms(TProjectData& project, const TPEResourceDirectory& directory, const std::filesystem::path& folder) {
    // Only a directory with TypeID -1 or the ordinal RCDATA type is searched, and any other type's
    // whole subtree is skipped.
    bool descend = directory.TypeID() == -1 || (IsOrdinal(directory.TypeName()) && directory.TypeID() == kRtRcData);
    if (!descend) return;
    for (int i = 0; i < directory.DataEntryCount(); ++i) {
        const TPEResourceDataEntry& entry = directory.DataEntries(i);
        if (!IsForm(entry.Bytes())) continue;
        // An entry named TFORM1 becomes "~TFORM1.DFM" in the module's folder, replacing any
        // earlier file of that name.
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
    ResFileWriter res;
    // The .RES starts with an empty entry before the copied ones.
    res.EmptyEntry();
    ForEachDataEntry(root, [&](const TPEResourceDataEntry& entry) {
        const bool ordinal = IsOrdinal(entry.TypeName());
        if (ordinal && entry.TypeID() == kRtString) return;
        if (ordinal && entry.TypeID() == kRtVersion) {
            // The version resource goes into the project's version info instead of the .RES.
            ReadVersionResource(project.VersionInfo, entry.Bytes());
            return;
        }
        if (IsForm(entry.Bytes()) || IsPackageResource(entry)) return;
        // Types and names are carried over, ordinal or named, through ResourceId.
        res.Entry(ResourceId(entry.TypeName()), ResourceId(entry.Name()), entry.Bytes(), 0, 0);
    });
    return res.Take();
}

}  // namespace

void ScanModule(TProjectData& project, const std::string& fileName, bool strict) {
    const std::string path = ResolvePath(ExpandDelphiMacros(fileName));
    TExefile module(path);
    const TPEResourceDirectory& root = module.ResourceSection().Root();

    const std::string drcFile = ChangeFileExt(path, ".DRC");
    // The .DRC must be written first, because ReadProjectResourceStrings checks for it and loads
    // the strings from it.
    WriteFileAtomically(drcFile, StringTablesAsDrc(root));
    ReadProjectResourceStrings(project, fileName, strict);

    ExtractForms(project, root, std::filesystem::path(path).parent_path());

    const std::string resFile = ChangeFileExt(path, ".RES");
    WriteFileAtomically(resFile, OtherResources(project, root));
    // The .RES of the other resources is registered as a custom resource of the project.
    project.CustomResources.Add(resFile);
}

}  // namespace localizer
