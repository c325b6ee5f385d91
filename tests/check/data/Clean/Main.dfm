object MainForm: TMainForm
  Left = 200
  Top = 100
  Width = 400
  Height = 300
  Caption = 'Shop'
  Font.Name = 'MS Sans Serif'
  Menu = MainMenu1
  object NameLabel: TLabel
    Left = 8
    Top = 8
    Caption = '&Name:'
  end
  object OpenButton: TButton
    Left = 8
    Top = 40
    Caption = '&Open'
    TabOrder = 0
  end
  object OptionsButton: TButton
    Left = 100
    Top = 40
    Caption = 'O&ptions...'
    TabOrder = 1
  end
  object Panel1: TPanel
    Left = 8
    Top = 80
    Caption = ''
    TabOrder = 2
    object SaveButton: TButton
      Left = 8
      Top = 8
      Caption = '&Save'
      TabOrder = 0
    end
    object SearchButton: TButton
      Left = 100
      Top = 8
      Caption = 'Sea&rch'
      TabOrder = 1
    end
  end
  object StatusLabel: TLabel
    Left = 8
    Top = 250
    Caption = 'Ready'
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object OpenItem: TMenuItem
        Caption = '&Open...'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
    end
  end
end
