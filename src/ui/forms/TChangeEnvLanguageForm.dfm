inherited ChangeEnvLanguageForm: TChangeEnvLanguageForm
  Caption = 'Change Vorlane Translator Environment Language'
  object lblExplanation: TLabel
    Caption = 'This function changes the language of the Vorlane Translator program environment and demonstrates the capabilities of the Vorlane Language Switcher Component.'
    WordWrap = True
  end
  object ZRLCLanguageComboBox1: TZRLCLanguageComboBox
    Hint = 'The language of this program'
  end
end
