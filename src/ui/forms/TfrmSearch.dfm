inherited frmSearch: TfrmSearch
  Caption = 'Find'
  HelpContext = 1
  object lblSearchString: TLabel
    Caption = 'Text to find:'
    FocusControl = ctlSearchString
  end
  object ctlSearchString: TComboBox
  end
  object lblNewText: TLabel
    Caption = 'Replace with:'
    FocusControl = ctlNewText
  end
  object ctlNewText: TEdit
  end
  object grpOptions: TGroupBox
    Caption = 'Options'
    object ctlCaseSensitive: TCheckBox
      Caption = 'Case sensitive'
    end
    object ctlWords: TCheckBox
      Caption = 'Whole words only'
    end
    object ctlAsk: TCheckBox
      Caption = 'Prompt on replace'
    end
    object ctlReplaceAll: TCheckBox
      Caption = 'Replace all'
    end
  end
  object grpScope: TGroupBox
    Caption = 'Scope'
    object ctlTranslatedValue: TCheckBox
      Caption = 'Translated value'
    end
    object ctlOriginalValue: TCheckBox
      Caption = 'Original value'
    end
    object ctlPropertyName: TCheckBox
      Caption = 'Property name'
    end
  end
end
