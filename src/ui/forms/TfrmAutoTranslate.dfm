inherited frmAutoTranslate: TfrmAutoTranslate
  Caption = 'Auto Translation'
  object lblFieldName: TLabel
    Caption = 'Field:'
    FocusControl = FieldNameEdit
  end
  object FieldNameEdit: TEdit
    ReadOnly = True
  end
  object lblOriginal: TLabel
    Caption = 'Original:'
    FocusControl = ctlOriginal
  end
  object ctlOriginal: TEdit
    ReadOnly = True
  end
  object lblTranslation: TLabel
    Caption = 'Translation:'
    FocusControl = ctlTranslation
  end
  object ctlTranslation: TEdit
  end
  object lblKnownTranslations: TLabel
    Caption = 'Known Translations:'
    FocusControl = ctlKnownTranslations
  end
  object ctlKnownTranslations: TListBox
  end
  object lblFuzzyMatches: TLabel
    Caption = 'Fuzzy Matches:'
    FocusControl = ctlFuzzyMatches
  end
  object ctlFuzzyMatches: TListView
    Columns = <
      item
        Caption = 'Score'
      end
      item
        Caption = 'Translation'
      end
      item
        Caption = 'Source Text'
      end>
    ReadOnly = True
    RowSelect = True
    ViewStyle = vsReport
  end
  object chkFillFuzzy: TCheckBox
    Caption = '&Fill the next items without an exact match from their best fuzzy match of at least'
  end
  object edtFillMinimum: TSpinEdit
    MaxValue = 100
    MinValue = 70
  end
  object lblFillUnclear: TLabel
    Caption = 'Items filled this way are marked unclear.'
  end
  object btnSkip: TButton
    Caption = 'Skip'
    ModalResult = 5
  end
  inherited btnOK: TButton
    Caption = 'Translate'
  end
  inherited btnCancel: TButton
    Caption = 'Close'
  end
end
