program App;

uses
  Forms,
  Main in 'Main.pas' {MainForm},
  Shared in '..\Shared\Shared.pas' {SharedForm},
  Evil in '..\..\x\Evil.pas' {EvilForm};

begin
end.
