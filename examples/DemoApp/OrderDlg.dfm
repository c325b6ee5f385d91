inherited OrderDialog: TOrderDialog
  Left = 262
  Top = 171
  Caption = 'Order'
  ClientHeight = 305
  ClientWidth = 416
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  inherited ButtonBevel: TBevel
    Top = 260
    Width = 400
  end
  inherited OkButton: TButton
    Left = 172
    Top = 272
    ModalResult = 0
    OnClick = OkButtonClick
  end
  inherited CancelButton: TButton
    Left = 252
    Top = 272
  end
  inherited HelpButton: TButton
    Left = 332
    Top = 272
  end
  object CustomerLabel: TLabel
    Left = 8
    Top = 12
    Width = 47
    Height = 13
    Caption = '&Customer:'
    FocusControl = CustomerEdit
  end
  object QuantityLabel: TLabel
    Left = 8
    Top = 44
    Width = 42
    Height = 13
    Caption = '&Quantity:'
    FocusControl = QuantityEdit
  end
  object PaymentLabel: TLabel
    Left = 8
    Top = 76
    Width = 44
    Height = 13
    Caption = '&Payment:'
    FocusControl = PaymentCombo
  end
  object NotesLabel: TLabel
    Left = 8
    Top = 140
    Width = 31
    Height = 13
    Caption = '&Notes:'
    FocusControl = NotesMemo
  end
  object CustomerEdit: TEdit
    Left = 96
    Top = 8
    Width = 312
    Height = 21
    Hint = 'Name of the customer who placed the order'
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 3
  end
  object QuantityEdit: TEdit
    Left = 96
    Top = 40
    Width = 57
    Height = 21
    TabOrder = 4
    Text = '1'
  end
  object PaymentCombo: TComboBox
    Left = 96
    Top = 72
    Width = 161
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    TabOrder = 5
    Items.Strings = (
      'Invoice'
      'Cash on delivery'
      'Credit card')
  end
  object ExpressCheck: TCheckBox
    Left = 96
    Top = 104
    Width = 185
    Height = 17
    Hint = 'Ship on the next working day'
    Caption = '&Express delivery'
    TabOrder = 6
  end
  object NotesMemo: TMemo
    Left = 96
    Top = 136
    Width = 312
    Height = 113
    Anchors = [akLeft, akTop, akRight, akBottom]
    Lines.Strings = (
      'Deliver between 8 and 12 o''clock.'
      'Ring twice.')
    ScrollBars = ssVertical
    TabOrder = 7
  end
end
