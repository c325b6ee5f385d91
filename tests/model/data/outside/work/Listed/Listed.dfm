object ListedForm: TListedForm
  Caption = 'Listed'
end
