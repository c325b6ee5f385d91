#pragma once
// What the database configuration dialog TfrmTranslatorConfiguration ("vorlane Translator
// Configuration") does: the database in a local directory, or on a server named by a libpq
// connection string; the front end provides the view with its edits and choices.
#include <string>

namespace localizer {

class ITranslatorConfigurationView {
public:
    virtual ~ITranslatorConfigurationView() = default;
    // The edits ctlDatabaseDirectory and ctlNetDir.
    virtual std::string DatabaseDirectory() const = 0;
    virtual void SetDatabaseDirectory(const std::string& text) = 0;
    virtual std::string NetDir() const = 0;
    virtual void SetNetDir(const std::string& text) = 0;
    // The choice between "Local directory" and "Server", and the edit ctlConnection.
    virtual bool UseServer() const = 0;
    virtual void SetUseServer(bool server) = 0;
    virtual std::string Connection() const = 0;
    virtual void SetConnection(const std::string& text) = 0;
    // "Server" chosen with an empty connection.
    virtual void ShowConnectionMissing() = 0;
    // "Test connection" reached the server (host, port and database).
    virtual void ShowConnectionTested(const std::string& server) = 0;
    // A message box with the text and an error icon; the dialog stays open.
    virtual void ShowError(const std::string& message) = 0;
    virtual void Close() = 0;
};

class TTranslatorConfiguration {
public:
    // Fills the edits: the directory holding the configured database directory, else the one
    // holding the default database directory; the network directory, else "c:\"; the server
    // connection of the settings, "Server" chosen when there is one.
    explicit TTranslatorConfiguration(ITranslatorConfigurationView& view);

    // "OK" with "Local directory": the database directory becomes the "ZRTrans.DB"
    // subdirectory of the directory text, is created with its parents and written as the alias
    // path; the network directory is written; the server connection is removed. With "Server":
    // the connection is written (never one holding a password). Then the dialog closes. An
    // error is shown and the dialog stays open.
    void btnOKClick();
    // "Test connection": connects to the server of the connection text and says so, or shows
    // why it cannot.
    void btnTestConnectionClick();
    // "Browse...": the directory part of the file name the save-file dialog gave.
    static std::string DirectoryOfChosenFile(const std::string& fileName);

private:
    ITranslatorConfigurationView& view_;
};

}  // namespace localizer
