object Form3: TForm3
  Caption = 'Third'
end
