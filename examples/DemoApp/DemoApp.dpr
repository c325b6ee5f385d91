program DemoApp;

uses
  Forms,
  Main in 'Main.pas' {MainForm};

{$R *.RES}

begin
  Application.Initialize;
  Application.Title := 'Demo Application';
  Application.CreateForm(TMainForm, MainForm);
  Application.Run;
end.
