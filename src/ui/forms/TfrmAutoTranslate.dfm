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
