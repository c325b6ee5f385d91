inherited frmNewLanguage: TfrmNewLanguage
  Caption = 'Language'
  HelpContext = 4
  object ctlLanguage: TListBox
    Sorted = True
    TabWidth = 1
  end
end
