object GroupFrame: TGroupFrame
  Left = 0
  Top = 0
  Width = 320
  Height = 120
  TabOrder = 0
  object grp: TGroupBox
    Left = 8
    Top = 8
    Width = 300
    Height = 100
    Caption = 'Options'
    TabOrder = 0
    object chkEnabled: TCheckBox
      Left = 16
      Top = 24
      Width = 200
      Height = 17
      Caption = 'Enabled'
      TabOrder = 0
    end
  end
end
