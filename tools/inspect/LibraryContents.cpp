#include "LibraryContents.h"

#include <filesystem>

#include "Utf8Text.h"
#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/Format.h"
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

bool IsOrdinalType(const TPEResourceDataEntry& entry, int type) {
    return entry.TypeName().starts_with("#") && entry.TypeID() == type;
}

template <typename Visit>
void ForEachDataEntry(const TPEResourceDirectory& directory, Visit visit) {
    for (int i = 0; i < directory.DataEntryCount(); ++i) visit(directory.DataEntries(i));
    for (int i = 0; i < directory.DirectoryCount(); ++i) ForEachDataEntry(directory.Directories(i), visit);
}

LibraryForm ReadForm(const TPEResourceDataEntry& entry) {
    LibraryForm form{Utf8FromAnsi(entry.Name()), {}, {}};
    try {
        std::string text;
        ObjectBinaryToText(entry.Bytes(), text);
        auto root = ReadFormText(text, nullptr);
        form.ClassName = Utf8FromAnsi(root->ClassName);
        std::vector<std::string> paths;
        root->ItemPaths(paths);
        for (const std::string& path : paths) {
            if (path.size() < 8 || !SameText(path.substr(path.size() - 8), ".Caption")) continue;
            form.Captions.emplace_back(Utf8FromAnsi(path), Utf8FromAnsi(root->FindValue(path)->Original()));
        }
    } catch (const std::exception& e) {
        throw Exception(Format("Error reading form %s: ", {form.ResourceName}) + e.what());
    }
    return form;
}

void ReadStrings(const TPEStringResourceDataEntry& block, std::map<int, std::string>& strings) {
    for (int i = 0; i < block.StringCount(); ++i) {
        TPEStringResourceItem item;
        block.GetString(i, item);
        if (item.Present) strings[item.ID] = Utf8FromWide(item.Text);
    }
}

LibraryVersion ReadVersion(const TPEResourceDataEntry& entry) {
    TVersionInfo info;
    ReadVersionResource(info, entry.Bytes());
    LibraryVersion version;
    version.Language = entry.Language();
    for (const LanguageCodePage& pair : VersionInfoQuery(entry.Bytes()).Translations())
        version.Translations.emplace_back(pair.language, pair.codePage);
    version.FileVersion = Format("%d.%d.%d.%d", {info.MajorVer, info.MinorVer, info.Release, info.Build});
    for (size_t i = 0; i < info.Count(); ++i)
        version.Strings.emplace_back(Utf8FromAnsi(info.Label(i).Key), Utf8FromAnsi(info.Label(i).Value));
    return version;
}

void CheckLoadable(const std::string& fileName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) throw Exception(Format(SFileNotFound, {fileName}));
    if (uint32_t code = LoadLibraryAsDataFile(fileName))
        throw Exception(Format("%s is not a valid library (error %d)", {fileName, code}));
}

}  // namespace

LibraryContents ReadLibraryContents(const std::string& fileName) {
    CheckLoadable(fileName);
    TExefile library(fileName);
    LibraryContents contents;
    contents.FileName = fileName;
    ForEachDataEntry(library.ResourceSection().Root(), [&](const TPEResourceDataEntry& entry) {
        contents.Resources.push_back({Utf8FromAnsi(entry.TypeName()), Utf8FromAnsi(entry.Name()), entry.Language(),
                                      entry.Size()});
        if (IsOrdinalType(entry, kRtRcData) && entry.Bytes().starts_with("TPF0")) contents.Forms.push_back(ReadForm(entry));
        if (auto* block = dynamic_cast<const TPEStringResourceDataEntry*>(&entry); block && IsOrdinalType(entry, kRtString))
            ReadStrings(*block, contents.Strings);
        if (IsOrdinalType(entry, kRtVersion) && !contents.Version) contents.Version = ReadVersion(entry);
    });
    return contents;
}

}  // namespace localizer
