object frmSpellCheck: TfrmSpellCheck
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'Spelling'
  ClientHeight = 260
  ClientWidth = 520
  Position = poScreenCenter
  object lblNotInDictionary: TLabel
    Caption = 'Not in dictionary:'
    FocusControl = ctlContext
  end
  object ctlContext: TMemo
    ReadOnly = True
  end
  object lblChangeTo: TLabel
    Caption = 'Change &to:'
    FocusControl = ctlChangeTo
  end
  object ctlChangeTo: TEdit
  end
  object lblSuggestions: TLabel
    Caption = 'Suggestio&ns:'
    FocusControl = ctlSuggestions
  end
  object ctlSuggestions: TListBox
  end
  object btnChange: TButton
    Caption = '&Change'
    Default = True
  end
  object btnChangeAll: TButton
    Caption = 'Change A&ll'
  end
  object btnIgnore: TButton
    Caption = '&Ignore'
  end
  object btnIgnoreAll: TButton
    Caption = 'I&gnore All'
  end
  object btnAdd: TButton
    Caption = '&Add'
  end
  object btnCancel: TButton
    Cancel = True
    Caption = 'Cancel'
  end
end
