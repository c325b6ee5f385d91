object MainForm: TMainForm
  Left = 200
  Top = 120
  Width = 420
  Height = 260
  Caption = 'Demo Application'
  Menu = MainMenu
  object GreetingLabel: TLabel
    Left = 16
    Top = 16
    Caption = '&Name:'
  end
  object OkButton: TButton
    Left = 16
    Top = 48
    Caption = 'OK'
    Hint = 'Close the window'
  end
  object MainMenu: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        ShortCut = 32856
      end
    end
  end
end
