inherited ItemEditorForm: TItemEditorForm
  Caption = 'Edit Item'
  HelpContext = 150
  object lblPropertyName: TLabel
    Caption = 'Name:'
    FocusControl = PropertyNameEdit
  end
  object PropertyNameEdit: TEdit
    ReadOnly = True
  end
  object lblPropertyType: TLabel
    Caption = 'Type:'
    FocusControl = PropertyTypeEdit
  end
  object PropertyTypeEdit: TEdit
    ReadOnly = True
  end
  object lblOriginalValue: TLabel
    Caption = 'Original:'
    FocusControl = OriginalValueEdit
  end
  object OriginalValueEdit: TMemo
    ReadOnly = True
  end
  object lblTranslatedValue: TLabel
    Caption = 'Translation:'
    FocusControl = TranslatedValueEdit
  end
  object TranslatedValueEdit: TMemo
    WantReturns = False
  end
  object AllowMultiLineCB: TCheckBox
    Caption = 'Allow &multi-line editing'
  end
  object AutoTranslateButton: TButton
    Caption = 'AutoTranslate...'
  end
  object SpellingButton: TButton
    Caption = 'Spelling'
  end
  object lblMemoryMatches: TLabel
    Caption = 'T&ranslation memory:'
    FocusControl = lvMemoryMatches
  end
  object TakeMatchButton: TButton
    Caption = '&Take'
  end
  object lvMemoryMatches: TListView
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
end
