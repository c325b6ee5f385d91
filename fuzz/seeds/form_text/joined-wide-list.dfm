object Form1: TForm1
  object Memo1: TMemo
    Lines.Strings = (
      '  '#1074#1085#1091#1090#1088 +
        ' '
      '')
  end
end
