object frmSplash: TfrmSplash
  BorderStyle = bsNone
  Caption = 'Vorlane Translator'
  ClientHeight = 220
  ClientWidth = 420
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object imgSplash: TImage
  end
  object lblTitle: TLabel
    Caption = 'Vorlane Translator'
    Font.Height = -24
    Font.Style = [fsBold]
  end
  object lblSubTitle: TLabel
    Caption = 'for Delphi'
    Font.Height = -16
  end
end
