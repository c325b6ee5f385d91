#pragma once
// What the database configuration dialog TfrmTranslatorConfiguration ("vorlane Translator
// Configuration") does; the front end provides the view with its two edits.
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
    // A message box with the text and an error icon; the dialog stays open.
    virtual void ShowError(const std::string& message) = 0;
    virtual void Close() = 0;
};

class TTranslatorConfiguration {
public:
    // Fills the edits: the directory holding the configured database directory, else the one
    // holding the default database directory; the network directory, else "c:\".
    explicit TTranslatorConfiguration(ITranslatorConfigurationView& view);

    // "OK": the database directory becomes the "ZRTrans.DB" subdirectory of the directory
    // text, is created with its parents and written as the alias path; the network directory
    // is written; the dialog closes. An error is shown and the dialog stays open.
    void btnOKClick();
    // "Browse...": the directory part of the file name the save-file dialog gave.
    static std::string DirectoryOfChosenFile(const std::string& fileName);

private:
    ITranslatorConfigurationView& view_;
};

}  // namespace localizer
