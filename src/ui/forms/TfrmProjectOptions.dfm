inherited frmProjectOptions: TfrmProjectOptions
  Caption = 'Project Options'
  HelpContext = 6
  object grpOutputDirectory: TGroupBox
    Caption = 'Output Directory'
    object rbTranslationDirectory: TRadioButton
      Caption = 'Translation Directory'
    end
    object rbProjectOutputDirectory: TRadioButton
      Caption = 'EXE output directory specified in the Delphi project file'
    end
    object rbSpecified: TRadioButton
      Caption = 'Specified:'
    end
    object ctlOutputDir: TEdit
      Hint = 'Directory of the translation libraries'
    end
  end
  object grpOptions: TGroupBox
    Caption = 'Options'
    object chkGlobalExclusion: TCheckBox
      Caption = 'Protected items apply to all languages'
    end
    object chkWriteTRDFiles: TCheckBox
      Caption = 'Write .TRD files (enable for backward-compatibility with previous versions of Vorlane Translator)'
    end
    object chkWriteTRSFiles: TCheckBox
      Caption = 'Write .TRS files (enable for backward-compatibility with previous versions of Vorlane Translator)'
    end
  end
end
