/*
 * Drives the database configuration dialog through the view interface. The constructor loads the
 * stored alias path, network directory and server connection into the view. The OK handler writes
 * back either the server connection or the local directory settings. The test handler opens a
 * server connection only to report which server it reached. Failures while writing or connecting
 * reach the user through ShowError, and the dialog stays open.
 */
#include "memory/TTranslatorConfiguration.h"

#include <filesystem>

#include "env/Exception.h"
#include "env/FileNames.h"
#include "env/TextUtils.h"
#include "memory/DatabaseLocation.h"
#include "memory/TPostgresConnection.h"

namespace localizer {

std::string TTranslatorConfiguration::DirectoryOfChosenFile(const std::string& fileName) {
    return ExtractFileDir(fileName);
}

TTranslatorConfiguration::TTranslatorConfiguration(ITranslatorConfigurationView& view) : view_(view) {
    // The alias path names the database directory itself, so its directory part is the parent the
    // user picked; with no alias stored, the default directory's parent is shown instead.
    std::string directory = DirectoryOfChosenFile(ReadAliasPath(kDatabaseAlias));
    if (directory.empty()) directory = DirectoryOfChosenFile(DefaultDatabaseDirectory());
    view_.SetDatabaseDirectory(directory);
    const std::string netDir = ReadNetDir();
    view_.SetNetDir(netDir.empty() ? "c:\\" : netDir);
    const std::string connection = ReadDatabaseConnection();
    view_.SetConnection(connection);
    // "Server" starts chosen exactly when a connection string is stored.
    view_.SetUseServer(!connection.empty());
}

void TTranslatorConfiguration::btnOKClick() {
    // Text made only of blanks counts as missing, and this check runs before any setting is
    // written.
    if (view_.UseServer() && TrimBlanks(view_.Connection()).empty()) {
        view_.ShowConnectionMissing();
        return;
    }
    try {
        if (view_.UseServer()) {
            WriteDatabaseConnection(TrimBlanks(view_.Connection()));
            view_.Close();
            return;
        }
        const std::string path = JoinPath(view_.DatabaseDirectory(), kDatabaseDirectoryName);
        std::error_code error;
        // The error_code overload reports failure in error instead of throwing; is_directory also
        // catches a path that exists as a plain file.
        std::filesystem::create_directories(path, error);
        if (error || !std::filesystem::is_directory(path))
            throw EFileError("Unable to create directory " + path + (error ? ": " + error.message() : std::string()));
        WriteAlias(kDatabaseAlias, path);
        WriteNetDir(view_.NetDir());
        // Clearing the stored connection makes the next dialog start with the local directory
        // chosen.
        WriteDatabaseConnection("");
    } catch (const std::exception& e) {
        view_.ShowError(e.what());
        return;
    }
    // Only the local-directory path reaches this; the server path closes inside the try.
    view_.Close();
}

}  // namespace localizer

namespace localizer {

void TTranslatorConfiguration::btnTestConnectionClick() {
    if (TrimBlanks(view_.Connection()).empty()) {
        view_.ShowConnectionMissing();
        return;
    }
    try {
        // Constructing the connection is the test itself: it throws when the server cannot be
        // reached.
        const TPostgresConnection server(TrimBlanks(view_.Connection()));
        view_.ShowConnectionTested(server.ServerName());
    } catch (const std::exception& e) {
        view_.ShowError(e.what());
    }
}

}  // namespace localizer
