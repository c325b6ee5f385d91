/*
 * Reads resources from a PE image by walking its resource directory tree: type, then name, then
 * the first language's data. FindData performs that walk, and the public lookups decode what it
 * returns. Form definitions go from their binary stream to text and then to a component tree;
 * strings come from tables of sixteen per block. The version resource is read once at construction
 * to fix the module's code page.
 */
#include "ui/resources/TResourceModule.h"

#include "env/AnsiCase.h"
#include "env/LittleEndian.h"
#include "model/forms/ObjectResourceToText.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "restools/ResourceTypes.h"
#include "restools/TExefile.h"
#include "restools/TPEResourceDirectory.h"
#include "restools/TPESection.h"
#include "restools/VersionInfoQuery.h"

namespace localizer {
namespace {

constexpr int kStringsPerBlock = 16;

const TPEResourceDirectory* FindType(const TPEResourceDirectory& root, int type) {
    for (int i = 0; i < root.DirectoryCount(); ++i) {
        const TPEResourceDirectory& directory = root.Directories(i);
        // Only type directories with a numeric name, written with a leading "#", are compared by
        // ID; named types are passed over.
        if (directory.TypeName().starts_with("#") && directory.TypeID() == type) return &directory;
    }
    return nullptr;
}

// The first language's data of the named resource of a type directory.
const TPEResourceDataEntry* FindName(const TPEResourceDirectory& typeDirectory, std::string_view name) {
    for (int i = 0; i < typeDirectory.DirectoryCount(); ++i) {
        const TPEResourceDirectory& names = typeDirectory.Directories(i);
        // Names compare case-insensitively; a name directory without language entries is passed
        // over and the search continues.
        if (SameText(names.Name(), name) && names.DataEntryCount() > 0) return &names.DataEntries(0);
    }
    return nullptr;
}

unsigned VersionCodePage(std::string_view version) {
    if (version.empty()) return 1252;
    const auto translations = VersionInfoQuery(version).Translations();
    // A version resource with no translation, or one naming code page 0, also falls back to 1252.
    return translations.empty() || translations.front().codePage == 0 ? 1252 : translations.front().codePage;
}

}  // namespace

TResourceModule::TResourceModule(std::unique_ptr<TExefile> file, std::string name)
    : file_(std::move(file)), name_(std::move(name)) {
    // VersionResource reads through file_, so file_ must already be initialised; it is declared
    // before codePage_.
    codePage_ = VersionCodePage(VersionResource());
}

TResourceModule::~TResourceModule() = default;

std::unique_ptr<TResourceModule> TResourceModule::FromImage(std::string_view image, std::string name) {
    return std::unique_ptr<TResourceModule>(new TResourceModule(std::make_unique<TExefile>(image), std::move(name)));
}

std::unique_ptr<TResourceModule> TResourceModule::FromFile(const std::string& fileName) {
    return std::unique_ptr<TResourceModule>(new TResourceModule(std::make_unique<TExefile>(fileName), fileName));
}

std::string_view TResourceModule::FindData(int type, std::string_view name) const {
    const TPEResourceDirectory* typeDirectory = FindType(file_->ResourceSection().Root(), type);
    if (!typeDirectory) return {};
    const TPEResourceDataEntry* entry = FindName(*typeDirectory, name);
    return entry ? entry->Bytes() : std::string_view();
}

std::unique_ptr<TComponentHelper> TResourceModule::FormDefinition(std::string_view className) const {
    // Form resources are stored under the upper-cased class name, so "TfrmX" is looked up as
    // "TFRMX".
    const std::string_view binary = FindData(kRtRcData, UpperCaseAscii(std::string(className)));
    if (binary.empty()) return nullptr;
    std::string text;
    ObjectBinaryToText(binary, text);
    return ReadFormText(text, nullptr);
}

std::u16string TResourceModule::LoadString(int identifier) const {
    // Identifiers outside 16 bits cannot name a string-table entry.
    if (identifier < 0 || identifier > 0xFFFF) return {};
    // Block names count from 1. Identifier 35 lies in block "#3" (35 / 16 + 1), at slot 3 (35 %
    // 16).
    const std::string_view block = FindData(kRtString, "#" + std::to_string(identifier / kStringsPerBlock + 1));
    const ByteReader reader(block);
    size_t pos = 0;
    const auto word = [&reader](size_t at) { return static_cast<char16_t>(reader.Word(at)); };
    // Each slot is a 16-bit length followed by that many UTF-16 units. Slots before the wanted one
    // are skipped by their length, and an unused slot has length 0.
    for (int slot = 0; slot < kStringsPerBlock && pos + 2 <= block.size(); ++slot) {
        const size_t length = word(pos);
        pos += 2;
        // A length that runs past the block's end is answered with an empty string. A missing
        // block has size 0 and ends the loop at once.
        if (pos + 2 * length > block.size()) return {};
        if (slot == identifier % kStringsPerBlock) {
            std::u16string text;
            for (size_t i = 0; i < length; ++i) text += word(pos + 2 * i);
            return text;
        }
        pos += 2 * length;
    }
    return {};
}

std::string_view TResourceModule::VersionResource() const { return FindData(kRtVersion, "#1"); }

}  // namespace localizer
