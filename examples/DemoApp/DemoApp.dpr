program DemoApp;

uses
  Forms,
  Main in 'Main.pas' {MainForm},
  BaseDlg in 'BaseDlg.pas' {BaseDialog},
  OrderDlg in 'OrderDlg.pas' {OrderDialog},
  AboutDlg in 'AboutDlg.pas' {AboutDialog},
  Orders in 'Orders.pas';

{$R *.RES}
{$R Help.res}

begin
  Application.Initialize;
  Application.Title := 'Demo Orders';
  Application.HelpFile := 'DemoApp.hlp';
  Application.CreateForm(TMainForm, MainForm);
  Application.Run;
end.
