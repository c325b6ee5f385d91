object SharedForm: TSharedForm
  Caption = 'Shared'
end
