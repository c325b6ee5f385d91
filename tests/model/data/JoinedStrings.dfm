object JoinedForm: TForm
  Caption = 'Joined'
  object Memo1: TMemo
    Lines.Strings = (
      '  '#1074#1085#1091#1090#1088 +
        ' '
      '')
  end
  object Memo2: TMemo
    Lines.Strings = (
      'Name: ' +
        #1048#1084#1103
      #1074#1093#1086#1076 + ' ' + #1074#1099#1093#1086#1076
      'plain' + ' text')
    Hint = 'Hint: ' + #1082#1072#1092#1077
  end
end
