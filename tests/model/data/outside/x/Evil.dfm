object EvilForm: TEvilForm
  Caption = 'Evil'
end
