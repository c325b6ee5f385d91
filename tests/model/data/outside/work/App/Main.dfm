object MainForm: TMainForm
  Caption = 'Main'
end
