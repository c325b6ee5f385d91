#pragma once
// "vorlane Translator Configuration": where the shared database lies, asked on the first start.
#include <QDialog>

#include "memory/TTranslatorConfiguration.h"

class QLineEdit;

namespace localizer {

class TfrmTranslatorConfiguration : public QDialog, public ITranslatorConfigurationView {
    Q_OBJECT
public:
    explicit TfrmTranslatorConfiguration(QWidget* parent = nullptr);

    QLineEdit* ctlDatabaseDirectory;
    QLineEdit* ctlNetDir;
    void btnOKClick() { configuration_->btnOKClick(); }

private:
    std::string DatabaseDirectory() const override;
    void SetDatabaseDirectory(const std::string& text) override;
    std::string NetDir() const override;
    void SetNetDir(const std::string& text) override;
    void ShowError(const std::string& message) override;
    void Close() override { accept(); }
    void Browse(QLineEdit& edit);

    std::unique_ptr<TTranslatorConfiguration> configuration_;
};

}  // namespace localizer
