{ The peer of the form converter: Free Pascal's Classes.ObjectTextToResource.
  Usage: txt2res <list file> [repeat count]
  The list file holds pairs of lines: a form text file and the resource form to write.
  The inputs are loaded into memory first. With a repeat count the conversions run that many
  times in memory, nothing is written, and the bytes converted and the milliseconds are printed. }
program txt2res;
{$mode objfpc}{$H+}
uses Classes, SysUtils, DateUtils;
var
  Timing: Boolean;
  List: TStringList;
  Inputs: array of TMemoryStream;
  I, Round, Rounds, Count: Integer;
  Output: TMemoryStream;
  Start: TDateTime;
  Bytes: Int64;
begin
  List := TStringList.Create;
  List.LoadFromFile(ParamStr(1));
  Rounds := 1;
  Timing := ParamCount >= 2;
  if Timing then Rounds := StrToInt(ParamStr(2));
  Count := List.Count div 2;
  SetLength(Inputs, Count);
  for I := 0 to Count - 1 do
  begin
    Inputs[I] := TMemoryStream.Create;
    Inputs[I].LoadFromFile(List[2 * I]);
  end;
  Bytes := 0;
  Start := Now;
  for Round := 1 to Rounds do
    for I := 0 to Count - 1 do
    begin
      Inputs[I].Position := 0;
      Output := TMemoryStream.Create;
      try
        ObjectTextToResource(Inputs[I], Output);
        if not Timing then Output.SaveToFile(List[2 * I + 1]);
      except
        on E: Exception do
          if not Timing then WriteLn(List[2 * I], ': ', E.ClassName, ': ', E.Message);
      end;
      Output.Free;
      Inc(Bytes, Inputs[I].Size);
    end;
  if Timing then
    WriteLn('bytes ', Bytes, ' ms ', MilliSecondsBetween(Now, Start));
end.
