inherited frmInfo: TfrmInfo
  Caption = 'Info'
  object lblProductName: TLabel
    Caption = 'vorlane Translator for Delphi'
    Font.Style = [fsBold]
  end
  object lblVersion: TLabel
    Caption = 'Version:'
  end
  object ctlVersion: TLabel
    Caption = ''
  end
  object imgLogo: TImage
  end
  object lblWebPage: TLabel
    Caption = 'https://www.vorlane.example/translator'
    Hint = 'https://www.vorlane.example/translator'
    Cursor = crHandPoint
  end
  object lblMail: TLabel
    Caption = 'translator@vorlane.example'
    Hint = 'mailto:translator@vorlane.example'
    Cursor = crHandPoint
  end
end
