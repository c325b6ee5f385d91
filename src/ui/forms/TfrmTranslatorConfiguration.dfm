object frmTranslatorConfiguration: TfrmTranslatorConfiguration
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'vorlane Translator Configuration'
  ClientHeight = 470
  ClientWidth = 480
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object PageControl: TPageControl
    object sheetDatabase: TTabSheet
      Caption = 'Database'
      object grpDatabase: TGroupBox
        Caption = 'Database'
        object lblDatabaseNote: TLabel
          Caption = 'vorlane Translator stores its dictionary in database tables, in a subdirectory named zrtrans.db of the directory specified below. Use a network directory to share the dictionary with other workstations.'
          Font.Color = clBlue
          WordWrap = True
        end
        object rbLocalDirectory: TRadioButton
          Caption = 'Local directory'
        end
        object lblDatabaseDirectory: TLabel
          Caption = 'Path to Database:'
          FocusControl = ctlDatabaseDirectory
        end
        object ctlDatabaseDirectory: TEdit
        end
        object btnBrowseDatabase: TButton
          Caption = 'Browse...'
        end
        object rbServer: TRadioButton
          Caption = 'Server'
        end
        object lblConnection: TLabel
          Caption = 'Connection:'
          FocusControl = ctlConnection
        end
        object ctlConnection: TEdit
        end
        object btnTestConnection: TButton
          Caption = 'Test connection'
        end
        object lblServerNote: TLabel
          Caption = 'A PostgreSQL server shared by the team, for example postgresql://translator@db.example.com/team. The password is taken from the PostgreSQL password file (~/.pgpass) or from PGPASSWORD; it is never stored with the settings.'
          Font.Color = clBlue
          WordWrap = True
        end
      end
      object grpNetDir: TGroupBox
        Caption = 'Paradox Network Directory'
        object lblNetDirNote1: TLabel
          Caption = 'Paradox requires a common network control directory for access control.'
          Font.Color = clBlue
          WordWrap = True
        end
        object lblNetDirNote2: TLabel
          Caption = 'If you use vorlane Translator on multiple workstations you have to specify this network control directory (NetDir). Each workstation using vorlane Translator must point to the same network directory'
          Font.Color = clBlue
          WordWrap = True
        end
        object lblNetDir: TLabel
          Caption = 'Net Dir:'
          FocusControl = ctlNetDir
        end
        object ctlNetDir: TEdit
        end
        object btnBrowseNetDir: TButton
          Caption = 'Browse...'
        end
      end
    end
  end
  object btnOK: TButton
    Caption = 'OK'
    Default = True
  end
  object btnCancel: TButton
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
  end
end
