program Frames;

uses
  Forms,
  GroupFrame in 'GroupFrame.pas' {GroupFrame: TFrame},
  Main in 'Main.pas' {MainForm};

{$R *.RES}

begin
  Application.Initialize;
  Application.CreateForm(TMainForm, MainForm);
  Application.Run;
end.
