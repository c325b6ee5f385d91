object Form4: TForm4
  Caption = 'Hidden'
end
