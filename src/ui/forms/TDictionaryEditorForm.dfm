object DictionaryEditorForm: TDictionaryEditorForm
  Left = 200
  Top = 150
  Caption = 'Dictionary Editor'
  ClientHeight = 493
  ClientWidth = 712
  Constraints.MinHeight = 400
  Constraints.MinWidth = 600
  PixelsPerInch = 96
  TextHeight = 13
  object ToolBar: TToolBar
    ShowCaptions = True
  end
  object lblText: TLabel
    Caption = 'Text'
    FocusControl = dbgStrIdx
  end
  object dbgStrIdx: TDBGrid
    PopupMenu = StrIdxPopup
    Columns = <
      item
        Caption = 'SourceString'
      end>
  end
  object lblTranslations: TLabel
    Caption = 'Translations:'
    FocusControl = dbgTrnsHist
  end
  object lblLanguages: TLabel
    Caption = 'Language(s):'
    FocusControl = SelectedLanguageComboBox
  end
  object SelectedLanguageComboBox: TComboBox
    Style = csDropDownList
  end
  object dbgTrnsHist: TDBGrid
    PopupMenu = TrnsHistPopup
    Columns = <
      item
        Caption = 'Translation'
      end
      item
        Caption = 'Lang.'
        Width = 60
      end>
  end
  object ActionList: TActionList
    object actClose: TAction
      Caption = 'Close'
    end
    object actStrIdxAdd: TAction
      Caption = 'Add'
    end
    object actStrIdxEdit: TAction
      Caption = 'Edit'
    end
    object actStrIdxOk: TAction
      Caption = 'Ok'
    end
    object actStrIdxCancel: TAction
      Caption = 'Cancel'
    end
    object actStrIdxDelete: TAction
      Caption = 'Delete'
    end
    object actTrnsHistAdd: TAction
      Caption = 'Add'
    end
    object actTrnsHistEdit: TAction
      Caption = 'Edit'
    end
    object actTrnsHistOk: TAction
      Caption = 'Ok'
    end
    object actTrnsHistCancel: TAction
      Caption = 'Cancel'
    end
    object actTrnsHistDelete: TAction
      Caption = 'Delete'
    end
    object actImport: TAction
      Caption = 'Import'
    end
    object actImportTmx: TAction
      Caption = 'Import TMX...'
    end
    object actExportTmx: TAction
      Caption = 'Export TMX...'
    end
  end
  object StrIdxPopup: TPopupMenu
  end
  object TrnsHistPopup: TPopupMenu
  end
  object dlgImport: TOpenDialog
    DefaultExt = 'xml'
    Filter = 'ITE XML-File (*.xml)|*.xml'
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
  end
  object dlgImportTmx: TOpenDialog
    DefaultExt = 'tmx'
    Filter = 'TMX File (*.tmx)|*.tmx|All Files (*.*)|*.*'
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
    Title = 'Import TMX'
  end
  object dlgExportTmx: TSaveDialog
    DefaultExt = 'tmx'
    Filter = 'TMX File (*.tmx)|*.tmx|All Files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Export TMX'
  end
end
