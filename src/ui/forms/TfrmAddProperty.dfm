inherited frmAddProperty: TfrmAddProperty
  Caption = 'Add Property'
  HelpContext = 15
  object lblOwner: TLabel
    Caption = 'Parent:'
    FocusControl = ctlOwner
  end
  object ctlOwner: TComboBox
    Style = csDropDownList
    Sorted = True
  end
  object lblPropertyName: TLabel
    Caption = 'Property:'
    FocusControl = ctlPropertyName
  end
  object ctlPropertyName: TEdit
  end
  object lblPropertyType: TLabel
    Caption = 'Type:'
    FocusControl = ctlPropertyType
  end
  object ctlPropertyType: TComboBox
    Style = csDropDownList
    Items.Strings = (
      'String'
      'Integer'
      'Float'
      'Symbol'
      'Set'
      'Binary'
      'Collection'
      'List')
  end
end
