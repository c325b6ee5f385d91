object Form1: TForm1
  Caption = 'a' + #1074 + 'b'#1085 +
    #233'c'
  Hint = #1074 + #1085
  Items.Strings = (
    #300 + 'x'
    'y' +
      #8364
    'plain' + 'z')
end
