#pragma once
// "Config": directories, highlight and hide lists, module groups, and the grids' fonts and
// colours. The whole session is one transaction: OK commits, any other end rolls back.
#include <memory>
#include <vector>

#include "memory/TConfigDialog.h"
#include "ui/dialogs/TfrmAbstractDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace localizer {

class TColorGrid;
class TDBEdit;
class TDBGrid;
class TDBGridModel;
class TdatCommon;
class TdatSettings;

class TfrmConfig : public TfrmAbstractDialog {
    Q_OBJECT
public:
    TfrmConfig(TdatCommon& common, TdatSettings& settings, QWidget* parent = nullptr);
    ~TfrmConfig() override;

    TConfigDialog& Dialog() { return *dialog_; }
    // Stores and commits; an error is shown and the dialog stays open.
    void accept() override;

    QTabWidget* PageControl;
    QLineEdit *edtDelphiRootDir, *edtDelphiBinDir, *edtCommonDelphiLibDir;
    QPushButton* btnUseDelphiDefaults;
    QCheckBox* chkUseShortFileNames;
    TDBGrid *dbgHiLight, *dbgHide, *dbgModGrps, *dbgModGrps2;
    QCheckBox* chkShowHighlightedOnly;
    QPushButton *btnHiLightDefaults, *btnHideDefaults;
    TDBEdit *edtGroupName = nullptr, *edtRemarks = nullptr;
    QPushButton *btnNew, *btnModify, *btnDelete;
    QListWidget* lstElements;
    QRadioButton *rbSystem, *rbSelected;
    TColorGrid* ctlColorGrid;
    QCheckBox *chkBold, *chkItalic, *chkUnderline;
    QComboBox* cbFontSize;
    QLabel* pnlPreview;

private:
    QWidget* CreateDirectoriesPage();
    QWidget* CreatePatternPage(const char* name, TZRTable& table, TDBGrid*& grid, QPushButton*& defaults,
                               void (TdatConfig::*addDefaults)());
    QWidget* CreateModuleGroupsPage();
    QWidget* CreateFontsPage();
    TDBGrid* CreateGrid(TZRTable& table, std::vector<std::string> fields, const char* name);
    void FillControls();
    void ShowElement();
    void UpdatePreview();
    void ShowGroup();
    // Runs a write of the dialog; errors go to the standard error box.
    void Write(const std::function<void()>& write);

    std::unique_ptr<TConfigDialog> dialog_;
    std::vector<std::unique_ptr<TDBGridModel>> models_;  // go before the tables they show
};

// Shows the dialog; true after OK.
bool ShowConfiguration(TdatCommon& common, TdatSettings& settings);

}  // namespace localizer
