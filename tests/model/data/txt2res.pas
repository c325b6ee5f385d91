{ The peer of the form converter: Free Pascal's Classes.ObjectTextToResource.
  Usage: txt2res <list file> [repeat count]
  The list file holds pairs of lines: a form text file and the resource form to write.
  With a repeat count the conversions run that many times (in memory) and the time is printed. }
program txt2res;
{$mode objfpc}{$H+}
uses Classes, SysUtils, DateUtils;
var
  List: TStringList;
  I, Round, Rounds: Integer;
  Input: TMemoryStream;
  Output: TMemoryStream;
  Start: TDateTime;
  Bytes: Int64;
begin
  List := TStringList.Create;
  List.LoadFromFile(ParamStr(1));
  Rounds := 1;
  if ParamCount >= 2 then Rounds := StrToInt(ParamStr(2));
  Bytes := 0;
  Start := Now;
  for Round := 1 to Rounds do
    for I := 0 to List.Count div 2 - 1 do
    begin
      Input := TMemoryStream.Create;
      Output := TMemoryStream.Create;
      Input.LoadFromFile(List[2 * I]);
      Input.Position := 0;
      try
        ObjectTextToResource(Input, Output);
        if Rounds = 1 then Output.SaveToFile(List[2 * I + 1]);
      except
        on E: Exception do
          if Rounds = 1 then WriteLn(List[2 * I], ': ', E.ClassName, ': ', E.Message);
      end;
      Inc(Bytes, Input.Size);
      Input.Free;
      Output.Free;
    end;
  if Rounds > 1 then
    WriteLn('bytes ', Bytes, ' ms ', MilliSecondsBetween(Now, Start));
end.
