#include "memory/TTranslatorConfiguration.h"

#include <filesystem>

#include "env/Exception.h"
#include "env/FileNames.h"
#include "env/TextUtils.h"
#include "memory/DatabaseLocation.h"

namespace localizer {

std::string TTranslatorConfiguration::DirectoryOfChosenFile(const std::string& fileName) {
    return ExtractFileDir(fileName);
}

TTranslatorConfiguration::TTranslatorConfiguration(ITranslatorConfigurationView& view) : view_(view) {
    std::string directory = DirectoryOfChosenFile(ReadAliasPath(kDatabaseAlias));
    if (directory.empty()) directory = DirectoryOfChosenFile(DefaultDatabaseDirectory());
    view_.SetDatabaseDirectory(directory);
    const std::string netDir = ReadNetDir();
    view_.SetNetDir(netDir.empty() ? "c:\\" : netDir);
}

void TTranslatorConfiguration::btnOKClick() {
    try {
        const std::string path = JoinPath(view_.DatabaseDirectory(), kDatabaseDirectoryName);
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error || !std::filesystem::is_directory(path))
            throw EFileError("Unable to create directory " + path + (error ? ": " + error.message() : std::string()));
        WriteAlias(kDatabaseAlias, path);
        WriteNetDir(view_.NetDir());
    } catch (const std::exception& e) {
        view_.ShowError(e.what());
        return;
    }
    view_.Close();
}

}  // namespace localizer
