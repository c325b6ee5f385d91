program App;

{ uses Unit4 in 'Unit4.pas' -- an old uses clause, commented out }
// uses Unit4 in 'Unit4.pas';

uses
  Forms,
  Unit1 in 'Unit1.pas' {Form1},
  Helpers in 'Helpers.pas',
  Unit2 in 'Sub\Unit2.pas' {Form2},
  Unit3 in 'UNIT3.PAS' {Form3};

{$R *.RES}

begin
  Application.Initialize;
  Application.Run;
end.
