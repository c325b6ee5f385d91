/*
 * Reads a library's resource tree with the tool's own PE reader and collects every resource entry,
 * the forms in binary data resources, the string tables and the first version resource, all in one
 * depth-first pass. Loadability is checked first, so missing or invalid files raise the documented
 * errors. The first version resource then fixes the library's code page. Each form is decoded in
 * the code page of its own language or, failing that, the library's, and all texts leave as UTF-8.
 */
#include "LibraryContents.h"

#include <filesystem>

#include "LibraryCodePage.h"
#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/Utf8Text.h"
#include "restools/VersionInfoQuery.h"
#include "model/project/ModelMessages.h"
#include "model/forms/ObjectResourceToText.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TVersionInfo.h"
#include "model/project/VersionResource.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/TExefile.h"
#include "restools/TPEResourceDirectory.h"
#include "restools/TPESection.h"

namespace localizer {
namespace {

constexpr int kRtString = 6, kRtRcData = 10, kRtVersion = 16;

// The '#' test excludes named types, whatever TypeID reports for them.
bool IsOrdinalType(const TPEResourceDataEntry& entry, int type) {
    return entry.TypeName().starts_with("#") && entry.TypeID() == type;
}

template <typename Visit>
void ForEachDataEntry(const TPEResourceDirectory& directory, Visit visit) {
    // A directory's own entries are visited before those of its subdirectories, giving a
    // depth-first order with each level's entries first.
    for (int i = 0; i < directory.DataEntryCount(); ++i) visit(directory.DataEntries(i));
    for (int i = 0; i < directory.DirectoryCount(); ++i) ForEachDataEntry(directory.Directories(i), visit);
}

std::string Utf8FromAnsi(unsigned codePage, std::string_view text) { return WideToUtf8(AnsiToWide(codePage, text)); }

// Resource types and names, which the resource directory gives in the system code page.
std::string Utf8FromSystemAnsi(std::string_view text) { return Utf8FromAnsi(SystemAnsiCodePage(), text); }

// The form's texts are bytes of the code page; its wide strings are read into the same one.
LibraryForm ReadForm(const TPEResourceDataEntry& entry, unsigned codePage) {
    LibraryForm form{Utf8FromSystemAnsi(entry.Name()), {}, {}};
    try {
        std::string text;
        ObjectBinaryToText(entry.Bytes(), text, codePage);
        auto root = ReadFormText(text, nullptr);
        form.ClassName = Utf8FromAnsi(codePage, root->ClassName);
        std::vector<std::string> paths;
        root->ItemPaths(paths);
        for (const std::string& path : paths) {
            // The length test comes before substr, which would throw for paths shorter than eight
            // characters. The suffix match ignores case, so ".caption" also counts.
            if (path.size() < 8 || !SameText(path.substr(path.size() - 8), ".Caption")) continue;
            form.Captions.emplace_back(Utf8FromAnsi(codePage, path), Utf8FromAnsi(codePage, root->FindValue(path)->Original()));
        }
    } catch (const std::exception& e) {
        // Any failure inside the form reader is rethrown with the resource name in front of the
        // original message.
        throw Exception(Format("Error reading form %s: ", {form.ResourceName}) + e.what());
    }
    return form;
}

void ReadStrings(const TPEStringResourceDataEntry& block, std::map<int, std::string>& strings) {
    for (int i = 0; i < block.StringCount(); ++i) {
        TPEStringResourceItem item;
        block.GetStoredString(i, item);
        // Missing entries of a block are skipped, and a later block with the same ID replaces an
        // earlier text.
        if (item.Present) strings[item.ID] = WideToUtf8(item.Text);
    }
}

bool IsStringFileInfo(const std::u16string& key) {
    constexpr std::u16string_view name = u"stringfileinfo";
    if (key.size() != name.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if ((key[i] >= u'A' && key[i] <= u'Z' ? key[i] + 32 : key[i]) != name[i]) return false;
    return true;
}

// The strings of the first table of each StringFileInfo block that leads the root's children,
// as they are stored (UTF-16).
std::vector<std::pair<std::string, std::string>> VersionStrings(std::string_view resource) {
    std::vector<std::pair<std::string, std::string>> strings;
    const VersionInfoQuery query(resource);
    const std::optional<VersionBlock> root = query.Root();
    if (!root) return strings;
    for (const VersionBlock& child : query.Children(*root)) {
        // Stops at the first child that is not StringFileInfo, so a StringFileInfo placed after
        // VarFileInfo is not read.
        if (!IsStringFileInfo(child.Key)) break;
        const std::vector<VersionBlock> tables = query.Children(child);
        if (tables.empty()) continue;
        // Only the first string table of each block is taken; its children's keys and values
        // become the pairs.
        for (const VersionBlock& label : query.Children(tables.front()))
            strings.emplace_back(WideToUtf8(label.Key), WideToUtf8(VersionInfoQuery::Text(label.Value)));
    }
    return strings;
}

LibraryVersion ReadVersion(const TPEResourceDataEntry& entry) {
    TVersionInfo info;
    ReadVersionResource(info, entry.Bytes());
    LibraryVersion version;
    version.Language = entry.Language();
    for (const LanguageCodePage& pair : VersionInfoQuery(entry.Bytes()).Translations())
        version.Translations.emplace_back(pair.language, pair.codePage);
    version.FileVersion = Format("%d.%d.%d.%d", {info.MajorVer, info.MinorVer, info.Release, info.Build});
    version.Strings = VersionStrings(entry.Bytes());
    return version;
}

const TPEResourceDataEntry* FirstVersionResource(const TPEResourceDirectory& root) {
    const TPEResourceDataEntry* found = nullptr;
    ForEachDataEntry(root, [&](const TPEResourceDataEntry& entry) {
        // The whole tree is still walked, but only the first match in traversal order is kept.
        if (!found && IsOrdinalType(entry, kRtVersion)) found = &entry;
    });
    return found;
}

void CheckLoadable(const std::string& fileName) {
    std::error_code error;
    // The error_code overload keeps filesystem errors from throwing, so a path that cannot be
    // examined also reports file-not-found.
    if (!std::filesystem::is_regular_file(fileName, error)) throw Exception(Format(SFileNotFound, {fileName}));
    // A non-zero result is the loader's error code, and it is shown in the message.
    if (uint32_t code = LoadLibraryAsDataFile(fileName))
        throw Exception(Format("%s is not a valid library (error %d)", {fileName, code}));
}

}  // namespace

LibraryContents ReadLibraryContents(const std::string& fileName) {
    CheckLoadable(fileName);
    TExefile library(fileName);
    const TPEResourceDirectory& root = library.ResourceSection().Root();
    const TPEResourceDataEntry* version = FirstVersionResource(root);
    const unsigned codePage =
        LibraryCodePage(fileName, version ? std::optional<std::string_view>(version->Bytes()) : std::nullopt);
    LibraryContents contents;
    contents.FileName = fileName;
    if (version) contents.Version = ReadVersion(*version);
    ForEachDataEntry(root, [&](const TPEResourceDataEntry& entry) {
        contents.Resources.push_back({Utf8FromSystemAnsi(entry.TypeName()), Utf8FromSystemAnsi(entry.Name()),
                                      entry.Language(), entry.Size()});
        // Only RCDATA resources whose bytes begin with TPF0 are read as forms, while every entry
        // is still listed in Resources.
        if (IsOrdinalType(entry, kRtRcData) && entry.Bytes().starts_with("TPF0"))
            contents.Forms.push_back(ReadForm(entry, ResourceCodePage(entry.Language(), codePage)));
        if (auto* block = dynamic_cast<const TPEStringResourceDataEntry*>(&entry); block && IsOrdinalType(entry, kRtString))
            ReadStrings(*block, contents.Strings);
    });
    return contents;
}

}  // namespace localizer
