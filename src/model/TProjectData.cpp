/*
 * Opening only checks that the name is an existing regular file whose upper-cased extension is a
 * project source or a compiled module, and then records the name. Any failure clears the project
 * before the exception passes on. DoMessage forwards text to OnMessage when a handler is set.
 */
#include "model/TProjectData.h"

#include <algorithm>
#include <filesystem>

#include "env/Exception.h"
#include "env/Format.h"
#include "model/ModelMessages.h"

namespace localizer {
namespace {

std::string UpperExtension(const std::string& fileName) {
    // The extension includes its dot; a name without one gives an empty string and is rejected.
    std::string extension = std::filesystem::path(fileName).extension().string();
    // Passing an unsigned char keeps toupper defined for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension;
}

bool IsProjectSource(const std::string& extension) { return extension == ".DPR" || extension == ".DPK"; }

bool IsCompiledModule(const std::string& extension) {
    return extension == ".DPL" || extension == ".BPL" || extension == ".EXE" || extension == ".DLL";
}

}  // namespace

void TProjectData::Clear() { fileName_.clear(); }

void TProjectData::Open(const std::string& fileName, bool /*strict*/) {
    // Clearing first keeps a failed open from leaving the previous project's name.
    Clear();
    try {
        if (!std::filesystem::is_regular_file(fileName)) throw Exception(Format(SFileNotFound, {fileName}));
        const std::string extension = UpperExtension(fileName);
        if (!IsProjectSource(extension) && !IsCompiledModule(extension)) throw Exception(SUnknownProjectType);
        fileName_ = fileName;
    } catch (...) {
        Clear();
        throw;
    }
}

void TProjectData::DoMessage(const std::string& text) {
    // Without a handler, messages are dropped.
    if (OnMessage) OnMessage(*this, text);
}

}  // namespace localizer
