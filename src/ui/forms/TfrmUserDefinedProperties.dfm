inherited frmUserDefinedProperties: TfrmUserDefinedProperties
  Caption = 'User Defined Properties'
  HelpContext = 14
  inherited btnOK: TButton
    Caption = 'Close'
  end
  inherited btnCancel: TButton
    Visible = False
  end
  object lblProps: TLabel
    Caption = 'Properties'
    FocusControl = ctlProps
  end
  object ctlProps: TListBox
    Sorted = True
  end
  object AddBtn: TButton
    Caption = 'Add...'
  end
  object RemoveBtn: TButton
    Caption = 'Remove'
  end
end
