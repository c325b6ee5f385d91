object OptionsForm: TOptionsForm
  Left = 200
  Top = 100
  Caption = 'Options'
  object ConfirmBox: TCheckBox
    Left = 8
    Top = 8
    Caption = '&Confirm deleting'
    TabOrder = 0
  end
  object OkButton: TButton
    Left = 8
    Top = 40
    Caption = 'OK'
    TabOrder = 1
  end
end
