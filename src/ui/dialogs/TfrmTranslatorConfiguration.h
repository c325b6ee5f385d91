#pragma once
// "vorlane Translator Configuration": where the shared database lies (a local directory or a
// server), asked on the first start.
#include <QDialog>

#include "memory/TTranslatorConfiguration.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace localizer {

class TfrmTranslatorConfiguration : public QDialog, public ITranslatorConfigurationView {
    Q_OBJECT
public:
    explicit TfrmTranslatorConfiguration(QWidget* parent = nullptr);

    QLineEdit* ctlDatabaseDirectory;
    QLineEdit* ctlNetDir;
    QRadioButton* rbLocalDirectory;
    QRadioButton* rbServer;
    QLineEdit* ctlConnection;
    QPushButton* btnTestConnection;
    void btnOKClick() { configuration_->btnOKClick(); }

protected:
    // Opens with the focus in the first input.
    void showEvent(QShowEvent* event) override;

private:
    std::string DatabaseDirectory() const override;
    void SetDatabaseDirectory(const std::string& text) override;
    std::string NetDir() const override;
    void SetNetDir(const std::string& text) override;
    bool UseServer() const override;
    void SetUseServer(bool server) override;
    std::string Connection() const override;
    void SetConnection(const std::string& text) override;
    void ShowConnectionMissing() override;
    void ShowConnectionTested(const std::string& server) override;
    void ShowError(const std::string& message) override;
    void EnableChoice();
    void Close() override { accept(); }
    void Browse(QLineEdit& edit);

    std::unique_ptr<TTranslatorConfiguration> configuration_;
};

}  // namespace localizer
