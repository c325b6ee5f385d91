/*
 * Reads, writes and deletes the translation files by name, expanding path macros and matching
 * names regardless of case, and passes translation pairs on to the translation memory when one is
 * given.
 */
#include "model/translations/TranslationFileAccess.h"

#include <cstdio>
#include <filesystem>

#include "env/AtomicFile.h"
#include "env/RegularFile.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "memory/TdatTranslationHistory.h"
#include "env/TSymbolFileStream.h"

namespace localizer {

// Nothing is returned only when neither the exact name nor the case-resolved one is a regular
// file. A file that exists but could not be read is opened through the stream instead.
std::optional<std::string> ReadTranslationFile(const std::string& fileName) {
    const std::string expanded = ExpandDelphiMacros(fileName);
    // The name as written first: resolving another case looks each folder up.
    const std::string host = HostPath(expanded);
    if (auto bytes = ReadRegularFile(host)) return bytes;
    const std::string resolved = ResolvePath(expanded);
    if (resolved != host)
        if (auto bytes = ReadRegularFile(resolved)) return bytes;
    if (!IsRegularFile(resolved)) return std::nullopt;
    // There but unreadable: the stream says why.
    TSymbolFileStream stream(fileName, fmOpenRead);
    return stream.ReadAll();
}

void WriteTranslationFile(const std::string& fileName, std::string_view bytes) {
    const std::string path = ModelFilePath(fileName);
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, so no directory is created for it.
    if (!directory.empty()) std::filesystem::create_directories(directory);
    WriteFileAtomicallyIfChanged(path, bytes);
}

void DeleteTranslationFile(const std::string& fileName) {
    const std::string path = ModelFilePath(fileName);
    // A missing file is not an error, and the result of std::remove is not checked.
    if (FileExistsNoCase(path)) std::remove(path.c_str());
}

void RememberTranslation(TdatTranslationHistory* memory, const std::string& original, const std::string& translation,
                         LangID langId) {
    if (memory) memory->QueueTranslation(original, translation, langId);
}

}  // namespace localizer
