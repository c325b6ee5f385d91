program Report;

uses
  Forms,
  OrderReport in 'OrderReport.pas' {ReportForm};

{$R *.RES}

begin
  Application.Initialize;
  Application.CreateForm(TReportForm, ReportForm);
  Application.Run;
end.
