inherited Form1: TForm1 [0]
  Int8 = -5
  Int16 = 1000
  Int32 = $7FFFFFFF
  Hex = $FFFFFFFF
  Ext = 0.1
  ExtExp = -1.5E-7
  Single = 2.5s
  Curr = 15000c
  CurrFrac = 1.5C
  Date = 39968.436170081020000000d
  Narrow = 'It''s'#13#10'ok'
  Wide = 'caf'#233' '#8364
  Long = 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' +
    'yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy'
  Flags = [fsBold, fsItalic]
  Empty = []
  B1 = True
  B2 = false
  N = nil
  Nul = Null
  Ref = Form2.Button1
  Data = {
    0A0B0C0D
    FF}
  Items.Strings = (
    'a'
    (1 2)
    <item Caption = 'x' end>)
  Cols = <
    item
      Caption = 'A'
    end
    item
      Sub = <>
    end>
  object Panel1: TPanel [2]
    object TLabel
    end
  end
  inline Frame1: TFrame1
    inherited Btn: TButton
    end
  end
end
