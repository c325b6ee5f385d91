inherited frmWriteExchangeFile: TfrmWriteExchangeFile
  Caption = 'Write Exchange File'
  HelpContext = 160
  object lblFileName: TLabel
    Caption = 'File Name:'
    FocusControl = edtFileName
  end
  object edtFileName: TEdit
  end
  object grpPropertyTypes: TGroupBox
    Caption = 'Property Types'
    object chkStringProperties: TCheckBox
      Caption = 'String Properties'
      Checked = True
      State = cbChecked
    end
    object chkNumericProperties: TCheckBox
      Caption = 'Numeric Properties'
    end
    object chkSymbolProperties: TCheckBox
      Caption = 'Symbol- and other Properties'
    end
  end
  object grpOptions: TGroupBox
    Caption = 'Options'
    object chkIncludeOriginal: TCheckBox
      Caption = 'Include Original Value'
      Checked = True
      State = cbChecked
    end
    object chkIncludeProtected: TCheckBox
      Caption = 'Include protected items'
    end
    object chkUseCEsc: TCheckBox
      Caption = 'Use CEsc-Encoding (recommended for editing in MS-Excel)'
      Checked = True
      State = cbChecked
    end
    object chkEncodeDoubleQuotes: TCheckBox
      Caption = 'Use numeric encoding for double quotess (recommended for editing with MS-Excel)'
      Checked = True
      State = cbChecked
    end
    object chkEncodeVerticalLines: TCheckBox
      Caption = 'Use numeric encoding for vertical lines (recommended for editing with MS-Excel)'
      Checked = True
      State = cbChecked
    end
    object chkEncodeSingleQuotes: TCheckBox
      Caption = 'Use numeric encoding for single quotes'
    end
  end
end
