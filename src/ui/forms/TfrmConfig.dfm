inherited frmConfig: TfrmConfig
  Caption = 'Config'
  HelpContext = 3
  object PageControl: TPageControl
    object tabDirectories: TTabSheet
      Caption = 'Directories and Programs'
      object grpDirectories: TGroupBox
        Caption = 'Directories'
        object lblDelphiRootDir: TLabel
          Caption = 'Delphi Root Directory:'
          FocusControl = edtDelphiRootDir
        end
        object edtDelphiRootDir: TEdit
        end
        object lblDelphiBinDir: TLabel
          Caption = 'Delphi Bin Directory:'
          FocusControl = edtDelphiBinDir
        end
        object edtDelphiBinDir: TEdit
        end
        object lblCommonDelphiLibDir: TLabel
          Caption = 'Common Delphi Lib Directory:'
          FocusControl = edtCommonDelphiLibDir
        end
        object edtCommonDelphiLibDir: TEdit
        end
        object btnUseDelphiDefaults: TButton
          Caption = 'Use Delphi Defaults Directories'
        end
      end
      object grpFilenames: TGroupBox
        Caption = 'Filenames'
        object chkUseShortFileNames: TCheckBox
          Caption = 'Use short filenames for translation'
        end
      end
    end
    object tabHighlighting: TTabSheet
      Caption = 'Highlighting'
      object dbgHiLight: TDBGrid
        Options = [dgEditing, dgColLines, dgRowLines, dgTabs]
        Columns = <
          item
            Caption = 'PropertyName'
          end>
      end
      object chkShowHighlightedOnly: TCheckBox
        Caption = 'Show Only Highlighted Properties in Translation Grid'
      end
      object btnHiLightDefaults: TButton
        Caption = 'Defaults'
      end
    end
    object tabHiding: TTabSheet
      Caption = 'Hiding'
      object dbgHide: TDBGrid
        Options = [dgEditing, dgColLines, dgRowLines, dgTabs]
        Columns = <
          item
            Caption = 'PropertyName'
          end>
      end
      object btnHideDefaults: TButton
        Caption = 'Defaults'
      end
    end
    object tabModuleGroups: TTabSheet
      Caption = 'Module Groups'
      object lblGroups: TLabel
        Caption = 'Groups:'
        FocusControl = dbgModGrps
      end
      object dbgModGrps: TDBGrid
        ReadOnly = True
        Columns = <
          item
            Caption = 'GroupName'
            Width = 200
          end
          item
            Caption = 'Remarks'
            Width = 220
          end>
      end
      object lblGroupName: TLabel
        Caption = 'Group Name:'
        FocusControl = edtGroupName
      end
      object edtGroupName: TDBEdit
        DataField = 'GroupName'
      end
      object lblRemarks: TLabel
        Caption = 'Remarks:'
        FocusControl = edtRemarks
      end
      object edtRemarks: TDBEdit
        DataField = 'Remarks'
      end
      object lblModules: TLabel
        Caption = 'Modules:'
        FocusControl = dbgModGrps2
      end
      object dbgModGrps2: TDBGrid
        Columns = <
          item
            Caption = 'File'
            Width = 200
          end
          item
            Caption = 'Remarks'
            Width = 210
          end>
      end
      object btnNew: TButton
        Caption = 'New'
      end
      object btnModify: TButton
        Caption = 'Modify'
      end
      object btnDelete: TButton
        Caption = 'Delete'
      end
    end
    object tabFontsAndColors: TTabSheet
      Caption = 'Fonts and Colors'
      object lstElements: TListBox
        Items.Strings = (
          'Standard Text'
          'Highlighted Text'
          'Translated Text'
          'Unclear Translation Text')
      end
      object grpColor: TGroupBox
        Caption = 'Color'
        object rbSystem: TRadioButton
          Caption = 'System'
        end
        object rbSelected: TRadioButton
          Caption = 'Selected'
        end
        object ctlColorGrid: TColorGrid
        end
      end
      object grpAttributes: TGroupBox
        Caption = 'Attributes'
        object chkBold: TCheckBox
          Caption = 'Bold'
        end
        object chkItalic: TCheckBox
          Caption = 'Italic'
        end
        object chkUnderline: TCheckBox
          Caption = 'Underline'
        end
      end
      object grpFontSize: TGroupBox
        Caption = 'Grid Font Size'
        object cbFontSize: TComboBox
          Style = csDropDownList
          Items.Strings = (
      '8'
      '9'
      '10'
      '11'
      '12'
      '13'
      '14'
      '15'
      '16'
      '17'
      '18'
      '19'
      '20')
        end
      end
      object lblPreview: TLabel
        Caption = 'Preview:'
      end
      object pnlPreview: TPanel
        Caption = 'AaBbYyZz'
      end
    end
  end
end
