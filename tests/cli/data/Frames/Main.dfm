object MainForm: TMainForm
  Left = 200
  Top = 120
  Width = 360
  Height = 320
  Caption = 'Settings'
  PixelsPerInch = 96
  TextHeight = 13
  inline FrameA: TGroupFrame
    Left = 8
    Top = 8
    TabOrder = 0
    inherited grp: TGroupBox
      Caption = 'Drag and drop'
      inherited chkEnabled: TCheckBox
        Caption = 'Allow dragging'
      end
    end
  end
  inline FrameB: TGroupFrame
    Left = 8
    Top = 136
    TabOrder = 1
    inherited grp: TGroupBox
      Caption = 'Internet scripting'
      inherited chkEnabled: TCheckBox
        Caption = 'Allow scripts'
      end
    end
  end
  object btnOK: TButton
    Left = 136
    Top = 264
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 2
  end
end
