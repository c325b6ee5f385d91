object Form2: TForm2
  Caption = 'Second'
end
