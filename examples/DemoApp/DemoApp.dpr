program DemoApp;

uses
  Forms;

{$R *.RES}

begin
  Application.Initialize;
  Application.Title := 'Demo Application';
  Application.Run;
end.
