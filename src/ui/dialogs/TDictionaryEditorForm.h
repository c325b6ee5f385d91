#pragma once
// "Dictionary Editor": the modeless window over the translation memory, its source strings
// and the translations of the current one in the chosen language(s), with the ITE import and
// the TMX import and export.
#include <map>
#include <memory>
#include <string>

#include <QWidget>

class QAction;
class QComboBox;
class QMenu;

namespace localizer {

class TDBGrid;
class TDBGridModel;
class TFileDialogDefinition;
class TdatDictionaryEdit;
class TdatTranslationHistory;

class TDictionaryEditorForm : public QWidget {
    Q_OBJECT
public:
    TDictionaryEditorForm(TdatDictionaryEdit& dictionary, TdatTranslationHistory& history, QWidget* parent = nullptr);
    ~TDictionaryEditorForm() override;

    QAction* Action(const char* name) const { return actions_.at(name); }
    TDBGrid& dbgStrIdx() const { return *dbgStrIdx_; }
    TDBGrid& dbgTrnsHist() const { return *dbgTrnsHist_; }
    QComboBox& SelectedLanguageComboBox() const { return *SelectedLanguageComboBox_; }

    // Reads the language list again, keeping the chosen language.
    void FillLanguageComboBox();
    void UpdateActions();
    // OpenDictionary and both grids on their first rows; passed while a row is pending.
    void OpenDictionary();
    // "Import": an ITE XML file chosen in the file dialog.
    void Import();
    // "Import TMX...": every translation of a TMX file chosen in the file dialog into the memory,
    // then the grids from their first rows and the summary; a broken file adds nothing.
    void ImportTmx();
    // "Export TMX...": the memory's translations in the chosen language(s) into a TMX file named
    // in the file dialog, the sources in the language picked next (English (United States) first).
    void ExportTmx();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void CreateGrids();
    QMenu* CreatePopup(const char* name, const char* prefix);
    void Run(const std::function<void()>& operation);
    // Posts a row being edited in either grid; raises what posting raises.
    void PostPendingRows();

    TdatDictionaryEdit& dictionary_;
    TdatTranslationHistory& history_;
    std::map<std::string, QAction*> actions_;
    std::unique_ptr<TDBGridModel> strIdxModel_;
    std::unique_ptr<TDBGridModel> trnsHistModel_;
    TDBGrid* dbgStrIdx_ = nullptr;
    TDBGrid* dbgTrnsHist_ = nullptr;
    QComboBox* SelectedLanguageComboBox_ = nullptr;
    TFileDialogDefinition* dlgImport_ = nullptr;
    TFileDialogDefinition* dlgImportTmx_ = nullptr;
    TFileDialogDefinition* dlgExportTmx_ = nullptr;
};

}  // namespace localizer
